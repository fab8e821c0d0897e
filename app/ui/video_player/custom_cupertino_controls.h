#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timer.h"
#include "engine/media/video_player_controller.h"
#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"
#include "engine/views/theme.h"

namespace app {

struct CustomCupertinoControlsOptions {
  std::shared_ptr<engine::media::VideoPlayerController> controller;
  engine::Color backgroundColor = 0xFF9E9E9E;  // the bars
  engine::Color iconColor = 0xFFFFFFFF;
  bool showPlayButton = false;  // the centre play button while paused
  // What the player allows.
  bool allowFullScreen = true;
  bool allowPlaybackSpeedChanging = true;
  bool isFullScreen = false;
  std::function<void()> onToggleFullScreen{};
  std::vector<std::string> optionEntries{};
  std::function<void(engine::BuildContext&, const std::vector<std::string>&)> optionsBuilder{};
  engine::ViewRef errorView{};
  engine::Duration bufferingDelay = std::chrono::seconds(1);
  // A live stream: play and pause with a "LIVE" label, no skips, times or progress.
  bool isLive = false;
};

// The controls over a video: the top bar (full screen, mute), the bottom bar (skip back 15 s,
// play/pause, skip forward 15 s, position, progress, remaining time, speed, options) and a
// centre tap area. The bars hide 3 s after the last activity; a double tap goes to the app-wide
// OnPlayerControlsBloc by the half of the screen it was on.
class CustomCupertinoControls final : public engine::StatefulView, public CustomCupertinoControlsOptions {
 public:
  explicit CustomCupertinoControls(CustomCupertinoControlsOptions options)
      : CustomCupertinoControlsOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

class CustomCupertinoControlsState final : public engine::State<CustomCupertinoControls> {
 public:
  void initState() override;
  void dispose() override;
  engine::ViewRef build(engine::BuildContext& context) override;

  bool hidden() const { return hidden_; }
  double selectedSpeed() const { return selectedSpeed_; }

  void _playPause();
  void _skipBack();
  void _skipForward();
  void _toggleMute();
  void _onExpandCollapse();
  void _onSpeedButtonTap();
  void _cancelAndRestartTimer();

 private:
  void _startHideTimer();
  void _updateState();
  void reapplySpeedLater();
  void doubleTap();

  bool hidden_ = true;
  engine::media::VideoPlayerValue latest_;
  engine::Timer hideTimer_, fullScreenTimer_, initTimer_, bufferingTimer_, speedTimer_;
  bool dragging_ = false;
  bool displayBusyIndicator_ = false;
  std::optional<double> latestVolume_;
  double selectedSpeed_ = 1.0;
  double lastTapX_ = 0;
  std::shared_ptr<engine::media::VideoPlayerController> controller_;
  engine::ListenerHandle listening_;
};

}  // namespace app
