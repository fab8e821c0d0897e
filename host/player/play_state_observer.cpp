/*
 * Keeps the process's one observer in a static built on first use and passes reports to it when
 * one is set.
 */
#include "host/player/play_state_observer.h"

namespace host::player {

namespace {

PlayStateObserver& observer() {
  static PlayStateObserver installed;
  return installed;
}

}  // namespace

void setPlayStateObserver(PlayStateObserver next) { observer() = std::move(next); }

void reportPlayState(const Player& player, std::optional<PlaybackState> state) {
  if (observer()) observer()(player, state);
}

}  // namespace host::player
