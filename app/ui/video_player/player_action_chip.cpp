/*
 * Maps each action type to a name and an icon asset, and builds the tappable chip that shows one.
 * buildActionWidget gets its image through getIcon, while toString stands apart from the drawing.
 * Nothing here keeps state, so the caller picks the type, label and tap handler for each build.
 */
#include "app/ui/video_player/player_action_chip.h"

#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

// The switch has no default, so compilers that check enum switches can warn when a new type lacks
// a case. The return after it covers values outside the enumerators.
std::string toString(PlayerActionType type) {
  switch (type) {
    case PlayerActionType::downloadVideo: return "PlayerActionType.downloadVideo";
    case PlayerActionType::viewPdf: return "PlayerActionType.viewPdf";
    case PlayerActionType::attemptQuiz: return "PlayerActionType.attemptQuiz";
    case PlayerActionType::markAsInComplete: return "PlayerActionType.markAsInComplete";
    case PlayerActionType::markAsComplete: return "PlayerActionType.markAsComplete";
  }
  return "";
}

// The theme parameter is unnamed and unused: each type has the same icon whatever the theme. A new
// type needs a case here as well as in toString.
std::string getIcon(const PlayerThemeConfig&, PlayerActionType type) {
  switch (type) {
    case PlayerActionType::downloadVideo: return "assets/images/video_download.png";
    case PlayerActionType::viewPdf: return "assets/images/video_view_pdf.png";
    case PlayerActionType::attemptQuiz: return "assets/images/video_attempt_quiz.png";
    case PlayerActionType::markAsInComplete: return "assets/images/video_mark_as_in_complete.png";
    case PlayerActionType::markAsComplete: return "assets/images/video_mark_as_complete.png";
  }
  return "";
}

// Takes the handler and label by value and moves them into the widget tree, so the chip doesn't
// depend on the caller's copies. The minimal main axis size keeps the row as wide as its contents.
ViewRef buildActionWidget(const PlayerThemeConfig& theme, PlayerActionType type, std::function<void()> onTap, std::string label) {
  return GestureDetector(
      {.onTap = std::move(onTap),
       .child = Container({.padding = EdgeInsets::symmetric(10, 7),
                           .margin = EdgeInsets::only(0, 0, 10, 0),
                           .decoration = BoxDecoration{.color = Color(0xFFE5E5E5), .borderRadius = BorderRadius::circular(8)},
                           .child = Row({.mainAxisSize = MainAxisSize::min,
                                         .children = {Image::asset(getIcon(theme, type), {.width = 15, .height = 15}),
                                                      SizedBox({.width = 5}),
                                                      Text(std::move(label), {.style = TextStyle{.color = Color(0xFF0A0A0A),
                                                                                                 .fontSize = 12,
                                                                                                 .fontWeight = FontWeight::w500}})}})})});
}

}  // namespace app
