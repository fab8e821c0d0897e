#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/models/video/video_restriction.h"
#include "engine/views/stateless_view.h"

namespace app {

// The viewing-limit reaction every recorded player shares: its body only once the app-wide
// RecordedPlayerBloc allowed this player's video (the loading view before), and on this player's
// LimitExceeded "You have viewed the video too many times" and the player closed. Answers meant
// for other players are ignored.
class RecordedPlayerGate final : public engine::StatelessView {
 public:
  using Builder = std::function<engine::ViewRef(engine::BuildContext&, const models::VideoRestrictionDataModel&)>;
  RecordedPlayerGate(std::uint64_t playerId, Builder builder) : playerId(playerId), builder(std::move(builder)) {}
  std::uint64_t playerId;
  Builder builder;
  engine::ViewRef build(engine::BuildContext& context) const override;

  // "Time Left : " and the remaining time, none when the reply gave none.
  static std::optional<std::string> timeLeftText(const models::VideoRestrictionDataModel& data);
};

}  // namespace app
