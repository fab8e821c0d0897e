#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace host::player {

enum class PlaybackState {
  idle,      // nothing opened yet (or still opening)
  playing,
  paused,
  seeking,
  finished,  // played to the end
  stopped,   // reset: the item was released
  failed,    // the item could not be opened or read; see Player::errorMessage
};

std::string_view toString(PlaybackState state);

// What the player tells its owner, always on the owner's thread.
struct StateChanged {
  PlaybackState state;
};
struct ItemOpened {
  double duration = 0;  // seconds; 0 when unknown (live streams)
  int width = 0;
  int height = 0;
  bool hasAudio = false;
};
struct TimeChanged {
  double seconds = 0;
};
struct PlaybackFailed {
  std::string message;
};
using PlayerEvent = std::variant<StateChanged, ItemOpened, TimeChanged, PlaybackFailed>;

}  // namespace host::player
