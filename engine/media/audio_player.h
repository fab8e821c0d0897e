#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/future.h"
#include "engine/core/stream.h"
#include "engine/media/media_client.h"
#include "engine/media/media_source.h"

namespace engine::media {

enum class PlayerState { stopped, playing, paused, completed, disposed };
// What happens at the end of the item: `loop` starts it again; `stop` and `release` stop there.
enum class ReleaseMode { release, loop, stop };

// Plays sound on the host's `AudioPlayerPlugin` (the video player's component without
// pictures). It is not tied to a screen: it plays on while others show, until paused, stopped or
// disposed. Several players may play at once, each on its own id. Always held by a shared
// pointer: work under way keeps it alive.
class AudioPlayer final : public std::enable_shared_from_this<AudioPlayer> {
 public:
  // None: the app's media messenger.
  static std::shared_ptr<AudioPlayer> create(BinaryMessenger* messenger = nullptr);
  explicit AudioPlayer(BinaryMessenger* messenger);
  ~AudioPlayer();

  static MediaSource urlSource(std::string url, std::map<std::string, std::string> headers = {}) {
    return {.type = DataSourceType::network, .uri = std::move(url), .httpHeaders = std::move(headers)};
  }
  static MediaSource deviceFileSource(std::string path) { return {.type = DataSourceType::file, .uri = std::move(path)}; }
  static MediaSource assetSource(std::string name) { return {.type = DataSourceType::asset, .uri = std::move(name)}; }

  // Opens the item (paused); its duration is known once this completes. Fails with a
  // PlatformException when it cannot be opened.
  Future<void> setSource(MediaSource source);
  // Opens the item and plays it.
  Future<void> play(MediaSource source);
  Future<void> resume();
  Future<void> pause();
  // Pauses and goes back to the start.
  Future<void> stop();
  Future<void> seek(Duration position);
  // 0.25 to 2, same pitch.
  Future<void> setPlaybackRate(double rate);
  Future<void> setVolume(double volume);
  Future<void> setReleaseMode(ReleaseMode mode);
  Future<void> dispose();

  PlayerState state() const { return state_; }
  std::optional<Duration> duration() const { return duration_; }
  Duration position() const { return position_; }
  // Asked of the player now.
  Future<std::optional<Duration>> getCurrentPosition();

  Stream<Duration> onPositionChanged() const { return position_events_.stream(); }
  Stream<Duration> onDurationChanged() const { return duration_events_.stream(); }
  Stream<PlayerState> onPlayerStateChanged() const { return state_events_.stream(); }
  Stream<bool> onPlayerComplete() const { return complete_events_.stream(); }
  // Errors while playing (a source that cannot be opened fails its own call instead).
  Stream<std::string> onError() const { return error_events_.stream(); }

 private:
  void onEvent(const std::string& event, const EncodableValue& values);
  void setState(PlayerState state);
  void opened(const EncodableValue& info);
  Future<void> command(std::string method, EncodableValue arguments = {});

  MediaClient client_;
  PlayerState state_ = PlayerState::stopped;
  std::optional<Duration> duration_;
  Duration position_{};
  StreamController<Duration> position_events_ = StreamController<Duration>::broadcast();
  StreamController<Duration> duration_events_ = StreamController<Duration>::broadcast();
  StreamController<PlayerState> state_events_ = StreamController<PlayerState>::broadcast();
  StreamController<bool> complete_events_ = StreamController<bool>::broadcast();
  StreamController<std::string> error_events_ = StreamController<std::string>::broadcast();
};

}  // namespace engine::media
