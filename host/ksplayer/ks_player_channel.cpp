/*
 * Answers method calls from the app by passing them to the player behind a view. Each call first
 * walks from the view to its player view and on to the layer that owns the player, then is matched
 * by name. Everything but a seek is answered before the function returns; a seek answers from its
 * completion.
 */
#include "host/ksplayer/ks_player_channel.h"

#include "host/ksplayer/ks_player_view.h"
#include "host/ksplayer/player_layer.h"
#include "host/ksplayer/player_view.h"

namespace host {

namespace {

void answerNoPlayer(const engine::MethodResult& result) { result.error("NO_PLAYER", "Player is not initialized"); }

}  // namespace

std::string_view channelStateName(player::PlaybackState state) {
  switch (state) {
    case player::PlaybackState::playing: return "playing";
    case player::PlaybackState::paused: return "paused";
    case player::PlaybackState::seeking: return "seeking";
    case player::PlaybackState::finished: return "finished";
    default: return "unknown";
  }
}

void answerPlayerCall(KSPLayerView* view, const engine::MethodCall& call, engine::MethodResult result) {
  PlayerView* playerView = view ? view->playerView() : nullptr;
  PlayerLayer* layer = playerView ? playerView->playerLayer() : nullptr;
  // The layer is also missing while the view exists but setResource has not run yet, as when the
  // creation parameters held no usable video address.
  if (!layer) return answerNoPlayer(result);
  player::Player& player = layer->player();

  const std::string& method = call.method;
  if (method == "getCurrentPlaybackTime") {
    result.success(player.currentTime());
  } else if (method == "getVideoDuration") {
    result.success(player.duration());
  } else if (method == "play") {
    player.play();
    // True says only that play() was called; getPlayerState tells what the player is doing.
    result.success(true);
  } else if (method == "pause") {
    player.pause();
    result.success(true);
  } else if (method == "getPlayerState") {
    result.success(std::string(channelStateName(player.state())));
  } else if (method == "seekToTimestamp") {
    const engine::EncodableValue* timestamp = call.arguments.find("timestamp");
    const double* seconds = timestamp ? timestamp->getIf<double>() : nullptr;
    // A missing timestamp and one that is not held as a double get the same answer, and no seek
    // starts.
    if (!seconds) return result.error("INVALID_ARGS", "Invalid timestamp argument");
    // The completion already runs from the loop, after the call that started the seek, so
    // calls that arrive meanwhile are answered first.
    playerView->seek(*seconds, [result](bool finished) { result.success(finished); });
  } else if (method == "dispose" && view->origin() == KSPlayerViewOrigin::plugin) {
    // The reset keeps the layer and its player, so later calls still reach them and do not get
    // NO_PLAYER.
    playerView->reset();
    result.success(true);
  } else {
    // Also the answer to "dispose" on a view of application origin.
    result.notImplemented();
  }
}

}  // namespace host
