#pragma once

#include <functional>
#include <optional>

#include "host/player/playback_state.h"

namespace host::player {

class Player;

// Told of every player's state changes, and of its end (no state), on the players' owner
// thread: process-wide services (the wake lock) follow playback without each view wiring them.
using PlayStateObserver = std::function<void(const Player& player, std::optional<PlaybackState> state)>;

// One observer for the process; an empty one stops the reports.
void setPlayStateObserver(PlayStateObserver observer);
void reportPlayState(const Player& player, std::optional<PlaybackState> state);

}  // namespace host::player
