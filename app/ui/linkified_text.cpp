/*
 * Turns a text into one rich text view. linkify() splits it into elements; plain ones become spans
 * in the root style, the others blue spans whose tap goes through openTappedLink().
 */
#include "app/ui/linkified_text.h"

#include <variant>

#include "app/helpers/link_launcher.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/whatsapp_display_linkifier.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color linkBlue = Color(0xFF2196F3);

}  // namespace

void openTappedLink(BuildContext& context, const std::string& url) {
  if (url.empty()) return;
  UIHelper::openLinks(url, UIHelper::messageSinkFor(context)).ignore();
}

ViewRef linkifiedText(BuildContext& context, const std::string& text, TextStyle style) {
  TextSpan root{.style = style};
  for (const auto& element : linkify(text, {}, chatLinkifiers())) {
    if (const auto* plain = std::get_if<TextElement>(&element)) {
      root.children.push_back({.text = plain->text});
      continue;
    }
    // The member test is made at compile time for each element type; a type without a url gives an
    // empty address, on which a tap does nothing.
    const std::string url = std::visit(
        [](const auto& link) -> std::string {
          if constexpr (requires { link.url; }) return link.url; else return {};
        },
        element);
    // The handler copies the address because the elements are gone by the time of a tap.
    root.children.push_back({.text = shownText(element),
                             .style = TextStyle{.color = linkBlue, .decoration = TextDecoration::none},
                             .onTap = [&context, url] { openTappedLink(context, url); }});
  }
  return RichText(std::move(root));
}

}  // namespace app
