/*
 * Turns the play states of many players into one wake lock. The set holds the players now playing,
 * and the lock is switched only when the set becomes non-empty or empty again: if A starts, B
 * starts, A pauses and B ends, it is enabled once and disabled once.
 */
#include "host/playback_wake_lock.h"

#include "host/player/play_state_observer.h"

namespace host {

// An empty state takes the erase branch, like a pause. The player's address serves just as a key
// and is never dereferenced.
void PlaybackWakeLock::onPlayState(const player::Player& player, std::optional<player::PlaybackState> state) {
  using player::PlaybackState;
  if (state == PlaybackState::seeking) return;
  const bool wasHeld = !playing_.empty();
  if (state == PlaybackState::playing)
    playing_.insert(&player);
  else
    playing_.erase(&player);
  const bool held = !playing_.empty();
  if (held == wasHeld) return;
  // Without a session bus or a screen saver the screen simply may sleep: nothing to report.
  if (held)
    wakeLock_->enable(holder).ignore();
  else
    wakeLock_->disable(holder).ignore();
}

void keepScreenAwakeWhilePlaying(std::shared_ptr<platform::WakeLock> wakeLock) {
  auto lock = std::make_shared<PlaybackWakeLock>(std::move(wakeLock));
  player::setPlayStateObserver([lock](const player::Player& player, std::optional<player::PlaybackState> state) {
    lock->onPlayState(player, state);
  });
}

}  // namespace host
