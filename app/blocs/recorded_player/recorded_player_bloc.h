#pragma once

#include <cstdint>

#include "app/api/network_helper.h"
#include "app/blocs/recorded_player/recorded_player_event.h"
#include "app/blocs/recorded_player/recorded_player_state.h"
#include "engine/bloc/bloc.h"

namespace app {

// The app-wide check of how often a video may be watched, and the report of how long it was
// watched when a player closes. Every failure becomes LimitExceeded.
class RecordedPlayerBloc : public engine::Bloc<RecordedPlayerEvent, RecordedPlayerState> {
 public:
  explicit RecordedPlayerBloc(NetworkHelper network);

  // A fresh id for a player screen; never 0.
  static std::uint64_t newPlayerId();

 private:
  NetworkHelper network_;
};

}  // namespace app
