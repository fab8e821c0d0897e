/*
 * Drives one `player::Player` from method calls on a channel of its own and reports back over the
 * same channel. Calls enter through `handle`; player events enter through `onPlayerEvent` and
 * leave as "event" messages. Opening a source spans both paths: `setSource` keeps its result in
 * `opening_`, and the opened or failed event answers it later. Video frames take a separate way,
 * from the bridge through `takeFrame` into `frame_`, after which the attached surfaces are asked
 * to repaint. The channel counts in milliseconds, the player in seconds.
 */
#include "host/media/hosted_player.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/event_loop.h"
#include "host/ksplayer/frame_bridge.h"
#include "engine/media/media_channels.h"
#include "host/media/media_settings.h"
#include "host/media/media_source.h"
#include "host/player/loop_poster.h"

namespace host::media {

namespace {

constexpr double kSlowest = 0.25;
constexpr double kFastest = 2.0;

// 1.5 seconds gives 1500. Infinity and NaN give 0, because `llround` has no defined result for
// them.
std::int64_t millis(double seconds) { return std::isfinite(seconds) ? std::llround(seconds * 1000) : 0; }

// Accepts a double or an integer, so 1 and 1.0 both work. A missing key or a value of another type
// gives nullopt.
std::optional<double> numberAt(const engine::EncodableValue& arguments, const char* key) {
  const engine::EncodableValue* value = arguments.find(key);
  if (!value) return std::nullopt;
  if (const double* number = value->getIf<double>()) return *number;
  if (auto integer = value->asInt()) return static_cast<double>(*integer);
  return std::nullopt;
}

}  // namespace

HostedPlayer::HostedPlayer(std::int64_t id, const std::string& kind, bool withVideo, engine::BinaryMessenger& messenger)
    : id_(id), channel_(engine::media::playerChannel(kind, id), messenger) {
  const MediaSettings& settings = mediaSettings();
  player::PlayerOptions options = settings.player;
  options.autoplay = false;  // the app starts playback itself, once it has the item's size
  options.audioOnly = !withVideo;
  auto post = player::postTo(engine::EventLoop::current());
  player::PlayerOutputs outputs{.audio = settings.soundOutput ? settings.soundOutput() : nullptr};
  if (withVideo) {
    // The bridge gets a copy of `post`, so it has to be made before the player takes the original
    // by move.
    bridge_ = std::make_shared<FrameBridge>(post, [this] { takeFrame(); });
    bridge_->weakSelf_ = bridge_;
    outputs.video = bridge_;
  }
  player_ = std::make_unique<player::Player>(options, std::move(post), std::move(outputs));
  player_->setListener([this](const player::PlayerEvent& event) { onPlayerEvent(event); });
  // The handler holds just a weak pointer, so a call that arrives once `self_` is reset gets an
  // error instead of reaching a destroyed player.
  channel_.setMethodCallHandler([self = std::weak_ptr<HostedPlayer*>(self_)](const engine::MethodCall& call,
                                                                             engine::MethodResult result) {
    auto player = self.lock();
    if (!player) return result.error("NO_PLAYER", "The player was disposed");
    (*player)->handle(call, result);
  });
}

// The order matters: calls and frames are cut off first, then the listener, so that nothing the
// player emits while it is destroyed comes back into this object. A `setSource` still waiting gets
// its answer last.
HostedPlayer::~HostedPlayer() {
  self_.reset();
  channel_.setMethodCallHandler({});
  if (bridge_) bridge_->detach();
  player_->setListener({});
  player_.reset();
  if (opening_) opening_->error("MEDIA_ERROR", "The player was disposed");
}

void HostedPlayer::attach(QWidget* surface) {
  // A `QPointer` turns null when its widget is deleted; clearing those here keeps the list from
  // growing as surfaces come and go.
  std::erase_if(surfaces_, [](const QPointer<QWidget>& shown) { return shown.isNull(); });
  surfaces_.emplace_back(surface);
}

void HostedPlayer::handle(const engine::MethodCall& call, const engine::MethodResult& result) {
  const std::string& method = call.method;
  if (method == "setSource") return setSource(call.arguments, result);
  if (method == "play") {
    player_->play();
  } else if (method == "pause") {
    player_->pause();
  } else if (method == "stop") {
    player_->pause();
    player_->seek(0);
  } else if (method == "seekTo") {
    const std::optional<double> position = numberAt(call.arguments, "position");
    if (!position) return result.error("INVALID_ARGS", "seekTo needs a position in milliseconds");
    // The answer waits for the seek to finish, so this branch returns before the common `success`
    // below, which would answer a second time. A position of 90500 seeks to 90.5 seconds.
    return player_->seek(*position / 1000, [result](bool landed) { result.success(landed); });
  } else if (method == "setSpeed") {
    const std::optional<double> speed = numberAt(call.arguments, "speed");
    if (!speed || *speed < kSlowest || *speed > kFastest) {
      return result.error("INVALID_ARGS", "The speed must be between 0.25 and 2");
    }
    player_->setRate(*speed);
  } else if (method == "setVolume") {
    const std::optional<double> volume = numberAt(call.arguments, "volume");
    if (!volume) return result.error("INVALID_ARGS", "setVolume needs a volume between 0 and 1");
    player_->setVolume(*volume);
  } else if (method == "setLooping") {
    const engine::EncodableValue* looping = call.arguments.find("looping");
    // A missing or non-boolean value turns looping off.
    looping_ = looping && looping->getIf<bool>() && *looping->getIf<bool>();
  } else if (method == "position") {
    return result.success(millis(player_->currentTime()));
  } else {
    return result.notImplemented();
  }
  result.success();
}

void HostedPlayer::setSource(const engine::EncodableValue& source, const engine::MethodResult& result) {
  player::Resource resource;
  try {
    resource = resourceFromSource(source);
  } catch (const std::invalid_argument& e) {
    return result.error("INVALID_ARGS", e.what());
  }
  // The source has been parsed by now, so an invalid one leaves the current item and its waiting
  // answer alone. A valid one replaces them, and the earlier caller is told with an error.
  if (opening_) opening_->error("MEDIA_ERROR", "Another source was set");
  opening_ = result;
  // With no known state, the new item's first playing or paused state is sent even if it equals
  // the last item's.
  playing_.reset();
  if (bridge_) bridge_->take();  // a picture of the last item still on its way
  frame_ = QImage();
  player_->setResource(std::move(resource), 0, true);
}

void HostedPlayer::onPlayerEvent(const player::PlayerEvent& event) {
  if (const auto* opened = std::get_if<player::ItemOpened>(&event)) {
    // The exchange empties `opening_` before answering, so each `setSource` is answered once. An
    // opened event with nobody waiting is ignored.
    if (auto answer = std::exchange(opening_, std::nullopt)) {
      answer->success(engine::EncodableMap{
          {"duration", millis(opened->duration)}, {"width", opened->width}, {"height", opened->height}});
    }
  } else if (const auto* changed = std::get_if<player::StateChanged>(&event)) {
    onState(changed->state);
  } else if (const auto* time = std::get_if<player::TimeChanged>(&event)) {
    send("position", {{"position", millis(time->seconds)}});
  } else if (const auto* failed = std::get_if<player::PlaybackFailed>(&event)) {
    setBuffering(false);
    // A failure before the item has opened answers `setSource`; a later one goes out as an "error"
    // event.
    if (auto answer = std::exchange(opening_, std::nullopt)) return answer->error("MEDIA_ERROR", failed->message);
    send("error", {{"message", failed->message}});
  }
}

void HostedPlayer::onState(player::PlaybackState state) {
  using player::PlaybackState;
  switch (state) {
    case PlaybackState::idle:
    case PlaybackState::seeking: return setBuffering(true);
    case PlaybackState::playing:
    case PlaybackState::paused: {
      setBuffering(false);
      const bool playing = state == PlaybackState::playing;
      // Returning to the same state, as in playing, seeking, playing, sends no second "playing"
      // event.
      if (playing_ == playing) return;
      playing_ = playing;
      return send("playing", {{"isPlaying", playing}});
    }
    case PlaybackState::finished:
      setBuffering(false);
      // A looping item starts over without a "completed" event.
      if (looping_) return player_->play();  // from the start again
      // A seek after the end stays paused there; play starts from the beginning.
      player_->pause();
      // Recorded by hand, so that a paused state arriving after this matches it and sends no
      // "playing" event beside "completed".
      playing_ = false;
      return send("completed", {{"position", millis(player_->currentTime())}});
    case PlaybackState::stopped:
    // Nothing is sent here for a failure; the `PlaybackFailed` event carries its message.
    case PlaybackState::failed: return;
  }
}

// Reports changes only: idle followed by seeking sends a single "bufferingStart".
void HostedPlayer::setBuffering(bool buffering) {
  if (buffering == buffering_) return;
  buffering_ = buffering;
  send(buffering ? "bufferingStart" : "bufferingEnd");
}

void HostedPlayer::send(const char* event, engine::EncodableMap values) {
  values.set("event", event);
  // Events nobody listens for (the app's controller already went) are dropped.
  channel_.invokeMethod("event", std::move(values)).ignore();
}

void HostedPlayer::takeFrame() {
  // The bridge may be empty by now, since `setSource` also takes from it; then the last picture
  // stays and nothing is counted.
  if (auto image = bridge_->take()) {
    frame_ = std::move(*image);
    ++framesReceived_;
    for (const QPointer<QWidget>& surface : surfaces_) {
      if (surface) surface->update();
    }
  }
}

}  // namespace host::media
