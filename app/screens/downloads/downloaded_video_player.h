#pragma once

#include <string>

#include "app/models/downloads/download_object.h"
#include "engine/views/stateful_view.h"

namespace app {

// Plays a downloaded video file with the app's controls and watermark, its name below.
class DownloadedVideoPlayer final : public engine::StatefulView {
 public:
  DownloadedVideoPlayer(std::string path, models::DownloadObject downloadObject)
      : path(std::move(path)), downloadObject(std::move(downloadObject)) {}
  std::string path;
  models::DownloadObject downloadObject;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
