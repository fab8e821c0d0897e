#pragma once

#include "app/models/video/video_player_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// A live class that can be rewound, through the native live view (on this platform its
// placeholder), with the live-class furniture below it while not in full screen. Waits for the
// stored configuration.
class LiveRewindVideoPlayerScreen final : public engine::StatelessView {
 public:
  explicit LiveRewindVideoPlayerScreen(models::LiveVideoPlayerModel model) : model(std::move(model)) {}
  models::LiveVideoPlayerModel model;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
