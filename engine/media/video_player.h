#pragma once

#include <memory>

#include "engine/media/video_player_controller.h"
#include "engine/views/stateful_view.h"

namespace engine::media {

// The video view: the pictures of the controller's player, scaled to fit on black, where the
// layout puts it (a native view of the host, kVideoViewType). Until the controller is
// initialised it is an empty black box. While the app is in the background it pauses the
// player, unless the controller's options allow background playback, and resumes it after.
class VideoPlayer final : public StatefulView {
 public:
  explicit VideoPlayer(std::shared_ptr<VideoPlayerController> controller, Key key = {})
      : controller(std::move(controller)) {
    this->key = std::move(key);
  }

  std::shared_ptr<VideoPlayerController> controller;

  std::unique_ptr<StateBase> createState() const override;
};

}  // namespace engine::media
