#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/future.h"
#include "engine/media/media_client.h"
#include "engine/media/media_source.h"
#include "engine/views/change_notifier.h"
#include "engine/views/geometry.h"

namespace engine::media {

// How the item is packaged; the host finds out by itself, the hint is kept for the caller.
enum class VideoFormat { hls, dash, ss, other };

struct VideoPlayerOptions {
  bool mixWithOthers = false;
  // Without it the video view pauses the player while the app is in the background.
  bool allowBackgroundPlayback = false;
};

struct DurationRange {
  Duration start{};
  Duration end{};
  bool operator==(const DurationRange&) const = default;
};

// What the controller knows of its player; listeners hear every change.
struct VideoPlayerValue {
  Duration duration{};
  Duration position{};
  std::vector<DurationRange> buffered{};
  Size size{};
  bool isInitialized = false;
  bool isPlaying = false;
  bool isLooping = false;
  bool isBuffering = false;
  bool isCompleted = false;
  double volume = 1;
  double playbackSpeed = 1;
  std::optional<std::string> errorDescription{};

  bool hasError() const { return errorDescription.has_value(); }
  // Width over height; 1 until the size is known.
  double aspectRatio() const;
  bool operator==(const VideoPlayerValue&) const = default;
};

struct VideoControllerOptions {
  std::map<std::string, std::string> httpHeaders{};
  std::optional<VideoFormat> formatHint{};
  VideoPlayerOptions videoPlayerOptions{};
  // None: the app's media messenger.
  BinaryMessenger* messenger = nullptr;
};

// Drives one video player of the host (the `VideoPlayerPlugin`, on its own id and channel).
// `initialize` opens the item and learns its duration and size; play, pause and seeks do
// nothing before that, while looping, volume and speed set before it apply once it is done. The video view (`VideoPlayer`) shows its pictures. Always held by a shared
// pointer: work under way keeps it alive.
class VideoPlayerController final : public ChangeNotifier, public std::enable_shared_from_this<VideoPlayerController> {
 public:
  static std::shared_ptr<VideoPlayerController> networkUrl(std::string url, VideoControllerOptions options = {});
  static std::shared_ptr<VideoPlayerController> file(std::string path, VideoControllerOptions options = {});
  static std::shared_ptr<VideoPlayerController> asset(std::string name, VideoControllerOptions options = {});

  VideoPlayerController(MediaSource source, VideoControllerOptions options);
  ~VideoPlayerController() override;

  const MediaSource& source() const { return source_; }
  const std::string& dataSource() const { return source_.uri; }
  DataSourceType dataSourceType() const { return source_.type; }
  const VideoControllerOptions& options() const { return options_; }
  const VideoPlayerValue& value() const { return value_; }
  // The host player's id, once it exists.
  std::optional<std::int64_t> playerId() const { return client_.id(); }

  // Fails with a PlatformException when the item cannot be opened; the value then holds the
  // error text too.
  Future<void> initialize();
  Future<void> play();
  Future<void> pause();
  // Clamped to the item.
  Future<void> seekTo(Duration position);
  Future<void> setLooping(bool looping);
  // 0 to 1.
  Future<void> setVolume(double volume);
  // 0.25 to 2; the sound keeps its pitch.
  Future<void> setPlaybackSpeed(double speed);
  // The position now, asked of the player; absent before initialisation and after dispose.
  Future<std::optional<Duration>> position();
  // Frees the host's player (its threads and sound device). Later commands fail.
  Future<void> dispose();
  bool isDisposed() const { return client_.disposed(); }

 private:
  void onEvent(const std::string& event, const EncodableValue& values);
  void update(VideoPlayerValue next);
  Future<void> command(std::string method, EncodableValue arguments = {});

  MediaSource source_;
  VideoControllerOptions options_;
  MediaClient client_;
  VideoPlayerValue value_;
};

}  // namespace engine::media
