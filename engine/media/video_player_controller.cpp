/*
 * Mirrors a host player in a value that listeners watch, and sends it commands through a media
 * client. Each change copies the current value, edits the copy and passes it to `update`, which
 * stores it and notifies only on a difference. Play, pause and seek change the value before the
 * host answers; events from the host then correct or advance it. `initialize` must succeed before
 * commands reach the host, and what was set earlier is replayed at that point.
 */
#include "engine/media/video_player_controller.h"

#include <algorithm>
#include <chrono>

#include "engine/codec/standard_method_codec.h"
#include "engine/media/media_channels.h"

namespace engine::media {

namespace {

// A missing key or a value that is not an integer reads as zero.
Duration millis(const EncodableValue& values, const char* key) {
  const EncodableValue* value = values.find(key);
  auto ms = value ? value->asInt() : std::nullopt;
  return std::chrono::milliseconds(ms.value_or(0));
}

std::int64_t toMillis(Duration duration) { return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count(); }

// The coroutine owns `self` by value, which keeps the controller, and with it the client that
// `client` points to, alive across the wait. A failure is first recorded through `failed` and then
// rethrown, so the caller's future fails as well.
Future<void> initializeController(std::shared_ptr<VideoPlayerController> self, MediaClient* client,
                                  std::function<void(const EncodableValue&)> opened,
                                  std::function<void(const std::string&)> failed) {
  try {
    opened(co_await client->invoke("setSource", self->source().encode()));
  } catch (const PlatformException& e) {
    failed(e.message().value_or(e.code()));
    throw;
  } catch (const std::exception& e) {
    failed(e.what());
    throw;
  }
}

}  // namespace

double VideoPlayerValue::aspectRatio() const {
  if (size.width <= 0 || size.height <= 0) return 1;
  return size.width / size.height;
}

std::shared_ptr<VideoPlayerController> VideoPlayerController::networkUrl(std::string url, VideoControllerOptions options) {
  // Copies the headers, since `options` still travels whole into the controller on the next line.
  MediaSource source{.type = DataSourceType::network, .uri = std::move(url), .httpHeaders = options.httpHeaders};
  return std::make_shared<VideoPlayerController>(std::move(source), std::move(options));
}

std::shared_ptr<VideoPlayerController> VideoPlayerController::file(std::string path, VideoControllerOptions options) {
  return std::make_shared<VideoPlayerController>(MediaSource{.type = DataSourceType::file, .uri = std::move(path)},
                                                 std::move(options));
}

std::shared_ptr<VideoPlayerController> VideoPlayerController::asset(std::string name, VideoControllerOptions options) {
  return std::make_shared<VideoPlayerController>(MediaSource{.type = DataSourceType::asset, .uri = std::move(name)},
                                                 std::move(options));
}

VideoPlayerController::VideoPlayerController(MediaSource source, VideoControllerOptions options)
    : source_(std::move(source)), options_(std::move(options)), client_(kVideoPlayerChannel, options_.messenger) {}

VideoPlayerController::~VideoPlayerController() { client_.setEventHandler({}); }

Future<void> VideoPlayerController::initialize() {
  // The client stored in this controller holds the handler, so a shared pointer in it would make a
  // cycle and the controller would never be destroyed.
  std::weak_ptr<VideoPlayerController> weak = weak_from_this();
  client_.setEventHandler([weak](const std::string& event, const EncodableValue& values) {
    if (auto self = weak.lock()) self->onEvent(event, values);
  });
  return initializeController(
      shared_from_this(), &client_,
      [weak](const EncodableValue& info) {
        auto self = weak.lock();
        if (!self) return;
        VideoPlayerValue next = self->value_;
        next.isInitialized = true;
        next.duration = millis(info, "duration");
        const EncodableValue* width = info.find("width");
        const EncodableValue* height = info.find("height");
        next.size = {static_cast<double>(width && width->asInt() ? *width->asInt() : 0),
                     static_cast<double>(height && height->asInt() ? *height->asInt() : 0)};
        next.errorDescription.reset();
        // Has to come before the commands below: `command` drops them while `isInitialized` is
        // false.
        self->update(std::move(next));
        // What was set before the player existed applies now.
        const VideoPlayerValue& set = self->value_;
        if (set.isLooping) self->command("setLooping", EncodableMap{{"looping", true}}).ignore();
        if (set.volume != 1) self->command("setVolume", EncodableMap{{"volume", set.volume}}).ignore();
        if (set.playbackSpeed != 1) self->command("setSpeed", EncodableMap{{"speed", set.playbackSpeed}}).ignore();
      },
      [weak](const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        VideoPlayerValue next = self->value_;
        next.errorDescription = message;
        self->update(std::move(next));
      });
}

// Completes at once, without reaching the host, before initialisation and after dispose. Otherwise
// `sendCommand` gets a shared pointer to this controller, so `client_` outlives the call.
Future<void> VideoPlayerController::command(std::string method, EncodableValue arguments) {
  if (!value_.isInitialized || client_.disposed()) return Future<void>::ready();
  return sendCommand(shared_from_this(), &client_, std::move(method), std::move(arguments));
}

Future<void> VideoPlayerController::play() {
  if (value_.isInitialized && !value_.isPlaying) {
    VideoPlayerValue next = value_;
    next.isPlaying = true;
    // Playing again leaves the completed state, as a seek does.
    next.isCompleted = false;
    update(std::move(next));
  }
  return command("play");
}

Future<void> VideoPlayerController::pause() {
  if (value_.isInitialized && value_.isPlaying) {
    VideoPlayerValue next = value_;
    next.isPlaying = false;
    update(std::move(next));
  }
  return command("pause");
}

Future<void> VideoPlayerController::seekTo(Duration position) {
  if (!value_.isInitialized) return Future<void>::ready();
  // For an item of 10 s, 12 s becomes 10 s and -1 s becomes 0. The inner `max` keeps the upper
  // bound from falling below the lower one, which `std::clamp` requires.
  position = std::clamp(position, Duration::zero(), std::max(value_.duration, Duration::zero()));
  VideoPlayerValue next = value_;
  next.position = position;
  next.isCompleted = false;
  update(std::move(next));
  return command("seekTo", EncodableMap{{"position", toMillis(position)}});
}

// Kept in the value even before initialisation, when the command itself goes nowhere; `initialize`
// sends it later.
Future<void> VideoPlayerController::setLooping(bool looping) {
  VideoPlayerValue next = value_;
  next.isLooping = looping;
  update(std::move(next));
  return command("setLooping", EncodableMap{{"looping", looping}});
}

Future<void> VideoPlayerController::setVolume(double volume) {
  VideoPlayerValue next = value_;
  next.volume = std::clamp(volume, 0.0, 1.0);
  // Copied, not moved, because `next.volume` is read again for the command: 1.5 is stored and sent
  // as 1.
  update(next);
  return command("setVolume", EncodableMap{{"volume", next.volume}});
}

Future<void> VideoPlayerController::setPlaybackSpeed(double speed) {
  VideoPlayerValue next = value_;
  next.playbackSpeed = speed;
  update(std::move(next));
  return command("setSpeed", EncodableMap{{"speed", speed}});
}

Future<std::optional<Duration>> VideoPlayerController::position() {
  if (!value_.isInitialized || client_.disposed()) return Future<std::optional<Duration>>::ready(std::nullopt);
  return askPosition(shared_from_this(), &client_);
}

Future<void> VideoPlayerController::dispose() {
  // From here on host events no longer change the value.
  client_.setEventHandler({});
  return client_.dispose();
}

void VideoPlayerController::onEvent(const std::string& event, const EncodableValue& values) {
  VideoPlayerValue next = value_;
  if (event == "position") {
    // A report past the end is cut: with a duration of 10000 ms, 10040 becomes 10000. While the
    // duration is zero, that is unknown, no limit applies.
    next.position = std::min(millis(values, "position"), next.duration > Duration::zero() ? next.duration : Duration::max());
    next.buffered = {DurationRange{Duration::zero(), next.position}};
  } else if (event == "playing") {
    const EncodableValue* playing = values.find("isPlaying");
    next.isPlaying = playing && playing->getIf<bool>() && *playing->getIf<bool>();
  } else if (event == "bufferingStart") {
    next.isBuffering = true;
  } else if (event == "bufferingEnd") {
    next.isBuffering = false;
  } else if (event == "completed") {
    next.isPlaying = false;
    next.isCompleted = true;
    next.position = next.duration;
  } else if (event == "error") {
    const EncodableValue* message = values.find("message");
    next.errorDescription = message && message->asString() ? *message->asString() : std::string("Video player had error");
    next.isPlaying = false;
  }
  // An event of another name leaves `next` equal to the value, so nobody is notified.
  update(std::move(next));
}

void VideoPlayerController::update(VideoPlayerValue next) {
  if (next == value_) return;
  // Stored before notifying, so listeners that read `value()` see the new state.
  value_ = std::move(next);
  notifyListeners();
}

}  // namespace engine::media
