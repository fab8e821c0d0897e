#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"

namespace engine::media {
class VideoPlayerController;
}

namespace app {

// The bar of a voice call the teachers opened for the student's raised hand: "Connected", the
// microphone and the hang-up. It follows the request: the teachers can mute the student, and an
// ended, rejected or blocked request closes it. The lesson is silent while the student talks.
class AgoraVoiceCallScreen final : public engine::StatefulView {
 public:
  AgoraVoiceCallScreen(std::string liveKey, std::string requestKey, std::string roomId, std::string token,
                       std::shared_ptr<engine::media::VideoPlayerController> videoController)
      : liveKey(std::move(liveKey)), requestKey(std::move(requestKey)), roomId(std::move(roomId)), token(std::move(token)),
        videoController(std::move(videoController)) {}
  std::string liveKey, requestKey, roomId, token;
  std::shared_ptr<engine::media::VideoPlayerController> videoController;  // none: the player has no controller here
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
