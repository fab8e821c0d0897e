#pragma once

#include <functional>
#include <string>

#include "app/screens/video_player/player_targets.h"
#include "engine/views/stateless_view.h"

namespace app {

// "Select playback quality": one action per label in the map's order, the one now playing blue
// with a check mark, and a red "Cancel". Choosing closes the sheet with the label's link.
class QualitySwitchSheet final : public engine::StatelessView {
 public:
  QualitySwitchSheet(QualityMap qualities, std::string selected) : qualities(std::move(qualities)), selected(std::move(selected)) {}
  QualityMap qualities;
  std::string selected;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The player's options: "Playback quality" (a list icon) and a red "Cancel". The entry runs its
// action with the sheet's context; the sheet stays open.
class PlayerOptionsSheet final : public engine::StatelessView {
 public:
  explicit PlayerOptionsSheet(std::function<void(engine::BuildContext&)> onQuality) : onQuality(std::move(onQuality)) {}
  std::function<void(engine::BuildContext&)> onQuality;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
