#pragma once

#include <functional>
#include <string>

#include "app/config/look_records.h"
#include "engine/views/view.h"

namespace app {

// The kinds of action chips under a recorded video.
enum class PlayerActionType { downloadVideo, viewPdf, attemptQuiz, markAsInComplete, markAsComplete };
std::string toString(PlayerActionType type);  // "PlayerActionType.viewPdf", ...

// The chip look of the players' themes (PlayerThemeConfig.getIcon / buildActionWidget): the
// kind's 15-px icon and the label in a rounded grey box; a tap anywhere runs `onTap`.
std::string getIcon(const PlayerThemeConfig& theme, PlayerActionType type);
engine::ViewRef buildActionWidget(const PlayerThemeConfig& theme, PlayerActionType type, std::function<void()> onTap, std::string label);

}  // namespace app
