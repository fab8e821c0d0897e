#pragma once

#include <optional>

#include "engine/codec/binary_messenger.h"
#include "engine/core/future.h"

namespace app {

// The app's calls to the native video view over "ks_player/method_channel".
struct KsPlayerControls {
  // The messenger the channel runs on: the app's end, given once at start-up. Without one every
  // call fails as if no native view had ever installed its handler.
  static void useMessenger(engine::BinaryMessenger* messenger);

  // The view's position in seconds; null (after a debug line) when the view answers with an
  // error such as NO_PLAYER. Other failures, such as no handler yet, reach the caller.
  static engine::Future<std::optional<double>> getCurrentPlaybackTime();
  // Whether the seek completed; false (after a debug line) for an error answer or no answer.
  static engine::Future<bool> seekToTimestamp(double seconds);
};

}  // namespace app
