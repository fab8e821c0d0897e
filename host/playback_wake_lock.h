#pragma once

#include <memory>
#include <optional>
#include <set>

#include "host/player/playback_state.h"
#include "platform/wakelock/wake_lock.h"

namespace host {

namespace player {
class Player;
}

// Keeps the screen awake while any player of the process plays: taken when one starts,
// released when the last one pauses, ends, fails or goes. Seeking changes nothing.
class PlaybackWakeLock {
 public:
  static constexpr const char* holder = "video";

  explicit PlaybackWakeLock(std::shared_ptr<platform::WakeLock> wakeLock) : wakeLock_(std::move(wakeLock)) {}

  void onPlayState(const player::Player& player, std::optional<player::PlaybackState> state);

 private:
  std::shared_ptr<platform::WakeLock> wakeLock_;
  std::set<const player::Player*> playing_;
};

// Every player's state from now on reaches one PlaybackWakeLock over `wakeLock`.
void keepScreenAwakeWhilePlaying(std::shared_ptr<platform::WakeLock> wakeLock);

}  // namespace host
