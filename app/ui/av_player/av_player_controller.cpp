#include "app/ui/av_player/av_player_controller.h"

namespace app {

AVPlayerController::AVPlayerController() = default;

AVPlayerController::~AVPlayerController() {
  positions_.close();
  playing_.close();
  errors_.close();
}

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
  if (!channel_) co_return;
  setPlaying(true);
  co_await invoke("play", {});
}

engine::Future<void> AVPlayerController::pause() {
  if (!channel_) co_return;
  setPlaying(false);
  co_await invoke("pause", {});
}

engine::Future<void> AVPlayerController::seekTo(double seconds) {
  if (!isRewind) co_return;
  engine::EncodableValue arguments = engine::EncodableMap{{"seconds", seconds}};
  co_await invoke("seekTo", std::move(arguments));
}

engine::Future<void> AVPlayerController::jumpToLive() { return invoke("jumpToLive", {}); }

}  // namespace app
