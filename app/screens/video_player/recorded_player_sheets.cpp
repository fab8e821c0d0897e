/*
 * Draws the menus for changing a recorded player's quality. The options sheet runs the callback it
 * was given, which decides what happens next; the quality sheet hands the chosen link back as the
 * result of its route. Both end with the same cancel row, which closes the sheet without a result.
 */
#include "app/screens/video_player/recorded_player_sheets.h"

#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kBlue = 0xFF2196F3;

ViewRef cancelAction(BuildContext& context) {
  return GestureDetector({.onTap = [&context] { Navigator::of(context).pop(); },
                          .child = Padding({.padding = EdgeInsets::symmetric(20, 14),
                                            .child = Center({.child = Text("Cancel", {.style = TextStyle{.color = Colors::red, .fontSize = 18}})})})});
}

}  // namespace

ViewRef QualitySwitchSheet::build(BuildContext& context) const {
  // The heading comes first and Cancel last, so an empty map still gives a sheet that can be
  // closed.
  Views rows{Padding({.padding = EdgeInsets::symmetric(20, 14),
                      .child = Center({.child = Text("Select playback quality", {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::w600}})})})};
  for (const auto& [label, link] : qualities) {
    // Compared by link, not by label: if "720p" and "480p" share one link, both rows are marked,
    // and a selected link found in no entry marks none.
    const bool current = link == selected;
    const Color color = current ? kBlue : Color(0xFF424242);
    Views row{Expanded({.child = Text(label, {.style = TextStyle{.color = color, .fontSize = 17}})})};
    if (current) row.push_back(Icon(Icons::check, {.size = 20, .color = kBlue}));
    // The handler gets its own copy of the link, as it runs after the loop has ended.
    rows.push_back(GestureDetector({.onTap = [&context, link = link] { Navigator::of(context).pop(link); },
                                    .child = Padding({.padding = EdgeInsets::symmetric(20, 14), .child = Row({.children = std::move(row)})})}));
  }
  rows.push_back(cancelAction(context));
  return Column({.mainAxisSize = MainAxisSize::min, .children = std::move(rows)});
}

ViewRef PlayerOptionsSheet::build(BuildContext& context) const {
  // The handler keeps a copy of the callback, so it does not depend on this view object still
  // being there at the tap.
  auto action = onQuality;
  return Column({.mainAxisSize = MainAxisSize::min,
                 .children = {GestureDetector({.onTap = [&context, action] { action(context); },
                                               .child = Padding({.padding = EdgeInsets::symmetric(20, 14),
                                                                 .child = Row({.children = {Icon(IconData{0, "MaterialIcons", "list"}, {.size = 25}),
                                                                                            SizedBox({.width = 20}),
                                                                                            Text("Playback quality", {.style = TextStyle{.color = Color(0xFF1A1A1A)}})}})})}),
                              cancelAction(context)}});
}

}  // namespace app
