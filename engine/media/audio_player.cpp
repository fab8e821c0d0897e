/*
 * Drives a sound player on the host through a MediaClient and mirrors its state here. Commands go
 * out as method calls, while host events come back through onEvent, which updates the fields and
 * feeds the streams. A source has to be opened before resume() or getCurrentPosition() asks the
 * host for anything, since both look for duration_, which opened() fills in. Calls under way hold
 * a shared pointer to the player, but event handlers hold a weak one.
 */
#include "engine/media/audio_player.h"

#include <chrono>

#include "engine/media/media_channels.h"

namespace engine::media {

namespace {

Duration millisAt(const EncodableValue& values, const char* key) {
  const EncodableValue* value = values.find(key);
  auto ms = value ? value->asInt() : std::nullopt;
  return std::chrono::milliseconds(ms.value_or(0));
}

// Cuts off fractions of a millisecond: 1500.7 ms becomes 1500.
std::int64_t toMillis(Duration duration) { return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count(); }

Future<void> openSource(std::shared_ptr<AudioPlayer> self, MediaClient* client, MediaSource source, bool play,
                        std::function<void(const EncodableValue&)> opened) {
  // opened runs before resume(), which returns at once while duration_ is unset.
  opened(co_await client->invoke("setSource", source.encode()));
  if (play) co_await self->resume();
}

}  // namespace

std::shared_ptr<AudioPlayer> AudioPlayer::create(BinaryMessenger* messenger) {
  return std::make_shared<AudioPlayer>(messenger);
}

AudioPlayer::AudioPlayer(BinaryMessenger* messenger) : client_(kAudioPlayerChannel, messenger) {}

AudioPlayer::~AudioPlayer() { client_.setEventHandler({}); }

Future<void> AudioPlayer::setSource(MediaSource source) {
  std::weak_ptr<AudioPlayer> weak = weak_from_this();
  // Set before the source is opened, so events sent during opening are heard. The capture is weak
  // because the player owns client_, which holds the handler; a strong one would keep the player
  // alive.
  client_.setEventHandler([weak](const std::string& event, const EncodableValue& values) {
    if (auto self = weak.lock()) self->onEvent(event, values);
  });
  return openSource(shared_from_this(), &client_, std::move(source), false, [weak](const EncodableValue& info) {
    if (auto self = weak.lock()) self->opened(info);
  });
}

Future<void> AudioPlayer::play(MediaSource source) {
  std::weak_ptr<AudioPlayer> weak = weak_from_this();
  client_.setEventHandler([weak](const std::string& event, const EncodableValue& values) {
    if (auto self = weak.lock()) self->onEvent(event, values);
  });
  return openSource(shared_from_this(), &client_, std::move(source), true, [weak](const EncodableValue& info) {
    if (auto self = weak.lock()) self->opened(info);
  });
}

void AudioPlayer::opened(const EncodableValue& info) {
  duration_ = millisAt(info, "duration");
  position_ = Duration::zero();
  duration_events_.add(*duration_);
  setState(PlayerState::stopped);
}

Future<void> AudioPlayer::command(std::string method, EncodableValue arguments) {
  // After dispose() a command completes quietly instead of failing with the client's DISPOSED
  // error.
  if (client_.disposed()) return Future<void>::ready();
  return sendCommand(shared_from_this(), &client_, std::move(method), std::move(arguments));
}

Future<void> AudioPlayer::resume() {
  if (!duration_) return Future<void>::ready();
  // The state changes before the host answers; later "playing" events correct it.
  setState(PlayerState::playing);
  return command("play");
}

Future<void> AudioPlayer::pause() {
  // Only a playing item becomes paused, so a stopped or completed one keeps its state, though the
  // command is still sent.
  if (state_ == PlayerState::playing) setState(PlayerState::paused);
  return command("pause");
}

Future<void> AudioPlayer::stop() {
  if (state_ != PlayerState::disposed) setState(PlayerState::stopped);
  position_ = Duration::zero();
  return command("stop");
}

Future<void> AudioPlayer::seek(Duration position) {
  position_ = position;
  return command("seekTo", EncodableMap{{"position", toMillis(position)}});
}

Future<void> AudioPlayer::setPlaybackRate(double rate) { return command("setSpeed", EncodableMap{{"speed", rate}}); }

Future<void> AudioPlayer::setVolume(double volume) { return command("setVolume", EncodableMap{{"volume", volume}}); }

Future<void> AudioPlayer::setReleaseMode(ReleaseMode mode) {
  return command("setLooping", EncodableMap{{"looping", mode == ReleaseMode::loop}});
}

Future<std::optional<Duration>> AudioPlayer::getCurrentPosition() {
  if (!duration_ || client_.disposed()) return Future<std::optional<Duration>>::ready(std::nullopt);
  return askPosition(shared_from_this(), &client_);
}

Future<void> AudioPlayer::dispose() {
  // The order matters: no host event may reach a closed stream, and listeners get the disposed
  // state before state_events_ closes.
  client_.setEventHandler({});
  setState(PlayerState::disposed);
  for (const auto* events : {&position_events_, &duration_events_}) events->close();
  state_events_.close();
  complete_events_.close();
  error_events_.close();
  return client_.dispose();
}

void AudioPlayer::onEvent(const std::string& event, const EncodableValue& values) {
  if (event == "position") {
    position_ = millisAt(values, "position");
    position_events_.add(position_);
  } else if (event == "playing") {
    const EncodableValue* playing = values.find("isPlaying");
    const bool isPlaying = playing && playing->getIf<bool>() && *playing->getIf<bool>();
    if (isPlaying) {
      setState(PlayerState::playing);
    } else if (state_ == PlayerState::playing) {
      // Not playing only turns playing into paused, so it does not overwrite stopped or completed.
      setState(PlayerState::paused);
    }
  } else if (event == "completed") {
    // The last position event may fall short of the end, so the position is set to the full
    // duration; no position event is sent for it.
    if (duration_) position_ = *duration_;
    setState(PlayerState::completed);
    complete_events_.add(true);
  } else if (event == "error") {
    const EncodableValue* message = values.find("message");
    setState(PlayerState::stopped);
    error_events_.add(message && message->asString() ? *message->asString() : std::string("The sound could not be played"));
  }
}

void AudioPlayer::setState(PlayerState state) {
  // Repeats are dropped, so listeners hear only real changes.
  if (state == state_) return;
  state_ = state;
  state_events_.add(state);
}

}  // namespace engine::media
