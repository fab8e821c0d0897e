#pragma once

#include <functional>
#include <memory>

#include "app/models/config/course_remote_config.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/screens/video_player/player_targets.h"
#include "engine/views/view.h"

namespace app {

struct ConfigurationModel;

// The desktop player's actions row (download, PDF, quiz, completion), built from the course
// section of the configuration for the screen's item and course.
using KsPlayerActionsBuilder = std::function<engine::ViewRef(const CourseRemoteConfig&)>;
KsPlayerActionsBuilder ksPlayerActions(const KSPLayerArgs& args, std::shared_ptr<const ConfigurationModel> configuration,
                                       models::CourseWiseDownloadData bucket);

}  // namespace app
