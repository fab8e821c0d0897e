#pragma once

#include <string_view>

#include "engine/codec/method_channel.h"
#include "host/player/playback_state.h"

namespace host {

class KSPLayerView;

// Answers one call on "ks_player/method_channel" for `view` (null once the view has gone).
// NO_PLAYER comes before the method name is even looked at.
void answerPlayerCall(KSPLayerView* view, const engine::MethodCall& call, engine::MethodResult result);

// "playing", "paused", "seeking", "finished", or "unknown" for every other state.
std::string_view channelStateName(player::PlaybackState state);

}  // namespace host
