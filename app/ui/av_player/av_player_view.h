#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/av_player/av_player_controller.h"
#include "engine/views/stateful_view.h"

namespace app {

struct AVPlayerViewOptions {
  std::string url;
  bool rewindEnabled = false;
  bool isLive = true;
  std::shared_ptr<AVPlayerController> controller;
  std::function<void()> onPlayerReady{};
  std::function<void(const std::string&)> onError{};
};

// The native live view's place: on this platform a black box saying so.
class AVPlayerView final : public engine::StatefulView, public AVPlayerViewOptions {
 public:
  explicit AVPlayerView(AVPlayerViewOptions options) : AVPlayerViewOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

struct AVPlayerWidgetOptions {
  std::string url;
  bool rewindEnabled = false;
  bool isLive = true;
  std::function<void()> onPlayerReady{};
  std::function<void(const std::string&)> onError{};
  std::function<void(bool)> onFullScreenChanged{};
  engine::Views overlays{};  // only in full screen
};

// The live stream of the rewind screen: the native view with the watermark over it, the
// controls once the view reports ready and the overlays in its full screen. On this platform
// the view never reports ready, so neither comes.
class AVPlayerWidget final : public engine::StatefulView, public AVPlayerWidgetOptions {
 public:
  explicit AVPlayerWidget(AVPlayerWidgetOptions options) : AVPlayerWidgetOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
