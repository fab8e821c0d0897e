#pragma once

#include <string>

#include "app/models/video/video_player_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// A live class from its stream address: the engine's video view with the player's own
// controls (live mode when the class cannot be rewound), looping, then the "Live" badge, the
// title row and the chat. Waits for the stored configuration, which gives the Referer.
class LiveVideoPlayerScreen final : public engine::StatelessView {
 public:
  explicit LiveVideoPlayerScreen(models::LiveVideoPlayerModel model) : model(std::move(model)) {}
  models::LiveVideoPlayerModel model;
  engine::ViewRef build(engine::BuildContext& context) const override;

  // The stream hosts' live pages take no query: for those the part before the first "?".
  static std::string playedAddress(const std::string& url);
};

}  // namespace app
