#pragma once

#include <functional>
#include <string>

#include "app/models/walks/user_walk_data.h"
#include "engine/views/view.h"

namespace app {

// The pieces of the walk screens.
engine::ViewRef walkGradientPage(engine::ViewRef child);       // the feature's pink ground
engine::ViewRef walkPicture();                                  // the walker
engine::ViewRef GoBackButon();                                  // closes the current screen
engine::ViewRef StartButton(const std::string& text, std::function<void()> onTap);
engine::ViewRef ViewWalksCard(std::function<void()> onTap);
engine::ViewRef StartWalkButton(std::function<void()> onTap);
engine::ViewRef TimerWidget(const std::string& text);
engine::ViewRef YourWalksTile(const models::UserWalkData& walk);

}  // namespace app
