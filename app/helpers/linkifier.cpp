/*
 * Finds links in a text by running passes over a growing list of elements. linkify starts with one
 * plain piece and feeds the result of each pass to the next. The three passes here differ in their
 * pattern and in how a match becomes an element, while split does the cutting and keeps the order.
 * Since split cuts plain pieces only, a link found by an earlier pass is closed to the later ones,
 * so the order of passes decides who wins.
 */
#include "app/helpers/linkifier.h"

#include <functional>
#include <optional>
#include <utility>

#include "platform/text/regex.h"

namespace app {

namespace {

// Turns one match into its link element; none leaves the match as text.
using MakeLink = std::function<std::optional<LinkifyElement>(const platform::RegexMatch& match, std::string& trailingText)>;

// Splits every plain piece at the pattern's matches; other elements pass unchanged.
LinkifyElements split(LinkifyElements elements, const platform::Regex& pattern, const MakeLink& make) {
  LinkifyElements out;
  for (auto& element : elements) {
    const auto* plain = std::get_if<TextElement>(&element);
    if (!plain) {
      out.push_back(std::move(element));
      continue;
    }
    const std::string& text = plain->text;
    std::string pending;
    std::size_t at = 0;
    for (const auto& match : pattern.allMatches(text)) {
      std::string trailing;
      auto link = make(match, trailing);
      // The position stays where it was, so a declined match is picked up as part of the next
      // plain piece.
      if (!link) continue;
      pending += text.substr(at, match.start() - at);
      if (!pending.empty()) out.push_back(TextElement{std::exchange(pending, {})});
      out.push_back(std::move(*link));
      pending = std::move(trailing);
      at = match.end();
    }
    pending += text.substr(at);
    if (!pending.empty()) out.push_back(TextElement{std::move(pending)});
  }
  return out;
}

}  // namespace

LinkifyElements EmailLinkifier::parse(LinkifyElements elements, const LinkifyOptions&) const {
  static const platform::Regex pattern(R"((?:mailto:)?([a-zA-Z0-9._%+-]+@[a-zA-Z0-9-]+(?:\.[a-zA-Z0-9-]+)*\.[a-zA-Z]{2,}))",
                                       {.caseSensitive = false});
  return split(std::move(elements), pattern, [](const platform::RegexMatch& match, std::string&) -> std::optional<LinkifyElement> {
    // Group 1 leaves out a leading "mailto:", so the prefix added below is not doubled; originText
    // keeps the whole match.
    const std::string address = *match.group(1);
    return EmailElement{.url = "mailto:" + address, .text = address, .originText = match.text()};
  });
}

LinkifyElements UrlLinkifier::parse(LinkifyElements elements, const LinkifyOptions& options) const {
  static const platform::Regex pattern(R"(\bhttps?://[a-zA-Z0-9-]+(?:\.[a-zA-Z0-9-]+)*(?::\d+)?(?:[/?#][^\s<>"']*)?)",
                                       {.caseSensitive = false});
  static const platform::Regex scheme(R"(^https?://)", {.caseSensitive = false});
  return split(std::move(elements), pattern, [&options](const platform::RegexMatch& match, std::string& trailing) -> std::optional<LinkifyElement> {
    std::string url = match.text();
    if (options.excludeLastPeriod) {
      // The stops removed here go back through trailing, so no character of the text is lost.
      while (!url.empty() && url.back() == '.') {
        url.pop_back();
        trailing += '.';
      }
    }
    std::string shown = options.humanize ? scheme.replaceAll(url, "") : url;
    if (options.removeWww && shown.starts_with("www.")) shown.erase(0, 4);
    return UrlElement{.url = url, .text = shown, .originText = url};
  });
}

LinkifyElements PhoneNumberLinkifier::parse(LinkifyElements elements, const LinkifyOptions&) const {
  // The look-around keeps the match from starting or ending inside a word, so "98765432ab" gives
  // no link.
  static const platform::Regex pattern(R"((?<![\w+])\+?\d[\d -]{5,}\d(?!\w))");
  return split(std::move(elements), pattern, [](const platform::RegexMatch& match, std::string&) -> std::optional<LinkifyElement> {
    const std::string& number = match.text();
    // The dialled form drops blanks and dashes while the shown text keeps them: "+91 98765-43210"
    // dials "tel:+919876543210".
    std::string dialled;
    for (char c : number)
      if (c != ' ' && c != '-') dialled += c;
    return PhoneNumberElement{.url = "tel:" + dialled, .text = number, .originText = number};
  });
}

LinkifyElements linkify(std::string_view text, const LinkifyOptions& options, const std::vector<const Linkifier*>& passes) {
  LinkifyElements elements;
  if (!text.empty()) elements.push_back(TextElement{std::string(text)});
  for (const Linkifier* pass : passes) elements = pass->parse(std::move(elements), options);
  return elements;
}

// The reference points into the element, so it is valid only as long as that element lives
// unchanged.
const std::string& shownText(const LinkifyElement& element) {
  return std::visit([](const auto& e) -> const std::string& { return e.text; }, element);
}

}  // namespace app
