/*
 * Shortens click-to-chat links to their number for display and sets the order of the passes over a
 * chat text, each working on the elements the one before it returned.
 */
#include "app/helpers/whatsapp_display_linkifier.h"

namespace app {

LinkifyElements WhatsAppDisplayLinkifier::parse(LinkifyElements elements, const LinkifyOptions&) const {
  for (auto& element : elements) {
    auto* link = std::get_if<UrlElement>(&element);
    // Only links already recognised as UrlElement are seen, which is why this pass must follow the
    // UrlLinkifier.
    if (!link || !link->url.starts_with(clickToChatPrefix)) continue;
    const std::string number = link->url.substr(std::string_view(clickToChatPrefix).size());
    element = UrlElement{.url = link->url, .text = number, .originText = number};
  }
  return elements;
}

const std::vector<const Linkifier*>& chatLinkifiers() {
  static const EmailLinkifier email;
  static const UrlLinkifier url;
  static const WhatsAppDisplayLinkifier whatsapp;
  static const PhoneNumberLinkifier phone;
  // The list holds plain pointers, so the linkifiers are static as well.
  static const std::vector<const Linkifier*> passes{&email, &url, &whatsapp, &phone};
  return passes;
}

}  // namespace app
