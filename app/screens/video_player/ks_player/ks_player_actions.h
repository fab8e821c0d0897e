#pragma once

#include <functional>

#include "app/models/config/course_remote_config.h"
#include "app/screens/video_player/player_targets.h"
#include "engine/views/view.h"

namespace app {

// The desktop player's actions row (download, PDF, quiz, completion), built from the course
// section of the configuration for the screen's item and course.
using KsPlayerActionsBuilder = std::function<engine::ViewRef(const CourseRemoteConfig&)>;
KsPlayerActionsBuilder ksPlayerActions(const KSPLayerArgs& args);

}  // namespace app
