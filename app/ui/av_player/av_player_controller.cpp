/*
 * Sends playback commands over a method channel and publishes what comes back. State changes go
 * into the public fields first, then to a stream where there is one, and last to the change
 * listeners, so a listener that reads the fields finds the new values.
 */
#include "app/ui/av_player/av_player_controller.h"

namespace app {

AVPlayerController::AVPlayerController() = default;

AVPlayerController::~AVPlayerController() {
  positions_.close();
  playing_.close();
  errors_.close();
}

// Both arguments are taken by value, so the coroutine owns them across its suspension.
engine::Future<void> AVPlayerController::invoke(std::string method, engine::EncodableValue arguments) {
  if (!channel_) co_return;
  co_await channel_->invokeMethod(std::move(method), std::move(arguments));
}

void AVPlayerController::setPlaying(bool playing) {
  isPlaying = playing;
  playing_.add(playing);
  notifyListeners();
}

engine::Future<void> AVPlayerController::play() {
  // Checked here as well as in invoke, which returns quietly without a channel; setPlaying would
  // then announce playback that had not started.
  if (!channel_) co_return;
  co_await invoke("play", {});
  setPlaying(true);
}

engine::Future<void> AVPlayerController::pause() {
  if (!channel_) co_return;
  co_await invoke("pause", {});
  setPlaying(false);
}

engine::Future<void> AVPlayerController::seekTo(double seconds) {
  if (!channel_ || !rewindEnabled) co_return;
  engine::EncodableValue arguments = engine::EncodableMap{{"seconds", seconds}};
  co_await invoke("seekTo", std::move(arguments));
}

engine::Future<void> AVPlayerController::jumpToLive() { return invoke("jumpToLive", {}); }

void AVPlayerController::report(double newPosition, double newSeekableStart, double newSeekableEnd, double newDuration) {
  position = newPosition;
  seekableStart = newSeekableStart;
  seekableEnd = newSeekableEnd;
  duration = newDuration;
  positions_.add(position);
  notifyListeners();
}

void AVPlayerController::setInitialized() {
  isInitialized = true;
  notifyListeners();
}

void AVPlayerController::setError(std::optional<std::string> message) {
  // Copied before the move below; an empty optional clears the error.
  errorMessage = message;
  errors_.add(std::move(message));
  notifyListeners();
}

}  // namespace app
