#include "app/helpers/linkifier.h"

#include <gtest/gtest.h>

#include "app/helpers/whatsapp_display_linkifier.h"

namespace app {
namespace {

LinkifyElements chat(const std::string& text) { return linkify(text, {}, chatLinkifiers()); }

TEST(ChatLinkifier, SplitsTextIntoItsLinksInOrder) {
  struct Case {
    std::string text;
    LinkifyElements expected;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"no links here", {TextElement{"no links here"}}},
      // The WhatsApp pass shows the number alone and keeps the full link as the target.
      {"Chat https://wa.me/+919876543210 now",
       {TextElement{"Chat "}, UrlElement{"https://wa.me/+919876543210", "+919876543210", "+919876543210"}, TextElement{" now"}}},
      // Other addresses lose their scheme on screen; "www" stays; a closing full stop is text.
      {"See https://www.brightfen.example/notes?id=4.",
       {TextElement{"See "}, UrlElement{"https://www.brightfen.example/notes?id=4", "www.brightfen.example/notes?id=4",
                                        "https://www.brightfen.example/notes?id=4"},
        TextElement{"."}}},
      // No scheme is guessed for a bare host.
      {"visit brightfen.example", {TextElement{"visit brightfen.example"}}},
      {"mail help@brightfen.example or call +91 98765 43210",
       {TextElement{"mail "}, EmailElement{"mailto:help@brightfen.example", "help@brightfen.example", "help@brightfen.example"},
        TextElement{" or call "}, PhoneNumberElement{"tel:+919876543210", "+91 98765 43210", "+91 98765 43210"}}},
      // Digits of an address are not a telephone number; short numbers are text.
      {"https://wa.me/919876543210 room 42",
       {UrlElement{"https://wa.me/919876543210", "919876543210", "919876543210"}, TextElement{" room 42"}}},
      // Only the click-to-chat prefix is shortened.
      {"http://wa.me/9198", {UrlElement{"http://wa.me/9198", "wa.me/9198", "http://wa.me/9198"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(chat(c.text), c.expected) << c.text;
}

TEST(WhatsAppDisplayLinkifier, LeavesEveryOtherElementAsItIs) {
  const LinkifyElements elements = {TextElement{"https://wa.me/1"}, EmailElement{"mailto:a@b.in", "a@b.in", "a@b.in"},
                                    UrlElement{"https://brightfen.example", "brightfen.example", "https://brightfen.example"}};
  EXPECT_EQ(WhatsAppDisplayLinkifier().parse(elements, {}), elements);
}

}  // namespace
}  // namespace app
