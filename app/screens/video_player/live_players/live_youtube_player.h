#pragma once

#include "app/models/video/video_player_model.h"
#include "engine/views/stateful_view.h"

namespace app {

// A YouTube live class: the embed player, the "Live" badge, the title row and the chat, keyed by
// the video id (no id, no chat).
class LiveYoutubePlayer final : public engine::StatefulView {
 public:
  explicit LiveYoutubePlayer(models::LiveVideoPlayerModel model) : model(std::move(model)) {}
  models::LiveVideoPlayerModel model;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
