/*
 * Draws a workshop's HTML description in a scroll view, with room kept at the bottom, and passes
 * tapped links on to be opened.
 */
#include "app/screens/workshop/workshop_description.h"

#include "app/helpers/link_launcher.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "engine/widgets/rich_content.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef WorkshopDescription::build(BuildContext& context) const {
  // The message sink is taken during the build, so a later tap does not need the context.
  auto openLink = [sink = UIHelper::messageSinkFor(context)](const std::string& url) {
    if (!url.empty()) UIHelper::openLinks(url, sink).detach();
  };
  return Container({.color = Color(0xFFFAFAFA),
                    .child = SingleChildScrollView(Padding(
                        {.padding = EdgeInsets::only(10, 10, 10, bottomPadding),
                         .child = Html(description, {.baseStyle = TextStyle{.color = Color(0xFF212121), .fontSize = 16, .fontWeight = FontWeight::normal},
                                                     .onLinkTap = std::move(openLink)})}))});
}

}  // namespace app
