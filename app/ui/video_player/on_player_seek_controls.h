#pragma once

#include <memory>

#include "engine/media/video_player_controller.h"
#include "engine/views/stateful_view.h"

namespace app {

// The double-tap seek overlay: each double tap that OnPlayerControlsBloc reports seeks 10 s back
// (left half) or forward (right half) at once and shows the seconds sought on that side so far,
// cleared one second after the side's last tap. Taps pass through to the controls beneath.
class OnPlayerSeekControls final : public engine::StatefulView {
 public:
  explicit OnPlayerSeekControls(std::shared_ptr<engine::media::VideoPlayerController> controller)
      : controller(std::move(controller)) {}
  std::shared_ptr<engine::media::VideoPlayerController> controller;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
