#pragma once

#include <chrono>
#include <memory>

#include "app/screens/video_player/player_targets.h"
#include "engine/views/stateful_view.h"

namespace app {

// The desktop player screen: the video in the host's native view, after the viewing-limit check,
// resumed where the student left it, and the watch time reported when the screen closes. A
// downloaded file plays unchecked, unresumed and unreported.
class KSPLayer final : public engine::StatefulView {
 public:
  explicit KSPLayer(KSPLayerArgs args) : args(std::move(args)) {}
  KSPLayerArgs args;
  std::unique_ptr<engine::StateBase> createState() const override;

  static constexpr auto kResumeDelay = std::chrono::milliseconds(1500);
};

}  // namespace app
