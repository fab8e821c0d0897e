#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/codec/method_channel.h"
#include "engine/core/future.h"
#include "engine/core/stream.h"
#include "engine/views/change_notifier.h"

namespace app {

// Drives a native live view over its channel. That view exists only on a phone platform: here
// the channel stays unset, so every command does nothing and no state ever arrives.
class AVPlayerController final : public engine::ChangeNotifier {
 public:
  AVPlayerController();
  ~AVPlayerController();

  // The native view binds its channel once it exists.
  void bindChannel(std::unique_ptr<engine::MethodChannel> channel) { channel_ = std::move(channel); }

  engine::Future<void> play();
  engine::Future<void> pause();
  engine::Future<void> seekTo(double seconds);  // sent only while rewinding is allowed
  engine::Future<void> jumpToLive();

  // What the native side reports: the values, then one notification.
  void report(double newPosition, double newSeekableStart, double newSeekableEnd, double newDuration);
  void setInitialized();
  void setError(std::optional<std::string> message);

  engine::Stream<double> positionStream() const { return positions_.stream(); }
  engine::Stream<bool> playingStateStream() const { return playing_.stream(); }
  engine::Stream<std::optional<std::string>> errorStream() const { return errors_.stream(); }

  bool isInitialized = false;
  bool isPlaying = false;
  double position = 0, duration = 0, seekableStart = 0, seekableEnd = 0;
  std::optional<std::string> errorMessage;
  bool rewindEnabled = false;
  bool isLive = true;

 private:
  engine::Future<void> invoke(std::string method, engine::EncodableValue arguments);
  void setPlaying(bool playing);

  std::unique_ptr<engine::MethodChannel> channel_;
  engine::StreamController<double> positions_ = engine::StreamController<double>::broadcast();
  engine::StreamController<bool> playing_ = engine::StreamController<bool>::broadcast();
  engine::StreamController<std::optional<std::string>> errors_ =
      engine::StreamController<std::optional<std::string>>::broadcast();
};

}  // namespace app
