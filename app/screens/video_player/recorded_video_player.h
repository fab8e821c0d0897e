#pragma once

#include <memory>

#include "app/screens/video_player/player_targets.h"
#include "engine/views/stateful_view.h"

namespace app {

// The in-app player of a recorded class: the network video with the app's controls and the
// moving watermark, resumed where the student left it, behind the watch-count check; a choice
// among the item's quality links; below it the title, the remaining viewing time, the action row
// and the timestamps (or a PDF of the item in their place). Closing stores the position and
// reports the time watched.
class RecordedVideoPlayer final : public engine::StatefulView {
 public:
  explicit RecordedVideoPlayer(RecordedVideoPlayerArgs args) : args(std::move(args)) {}
  RecordedVideoPlayerArgs args;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
