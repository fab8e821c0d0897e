#pragma once

#include <cstdint>
#include <map>

#include "app/api/network_helper.h"
#include "app/blocs/recorded_player/recorded_player_event.h"
#include "app/blocs/recorded_player/recorded_player_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide check of how often a video may be watched, and the report of how long it was
// watched when a player closes. Every failure becomes LimitExceeded.
class RecordedPlayerBloc : public engine::Bloc<RecordedPlayerEvent, RecordedPlayerState> {
 public:
  explicit RecordedPlayerBloc(NetworkHelper network);

  // A fresh id for a player screen; never 0.
  static std::uint64_t newPlayerId();

  // The last state that answered `playerId`, or nullptr. A player built after its answer came,
  // and after another player's since, reads its own here.
  const RecordedPlayerState* answerFor(std::uint64_t playerId) const;

 protected:
  void onChange(const RecordedPlayerState& current, const RecordedPlayerState& next) override;

 private:
  // Players open one after another: the answers of the last few are enough.
  static constexpr std::size_t kAnswersKept = 8;

  NetworkHelper network_;
  std::map<std::uint64_t, RecordedPlayerState> answers_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::RecordedPlayerEvent, app::RecordedPlayerState);
ENGINE_BLOC_PROVIDER_EXTERN(app::RecordedPlayerBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::RecordedPlayerBloc);
