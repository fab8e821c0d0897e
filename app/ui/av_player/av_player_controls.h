#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/helpers/debouncer.h"
#include "app/ui/av_player/av_player_controller.h"
#include "engine/core/timer.h"
#include "engine/views/stateful_view.h"

namespace app {

struct AVPlayerControlsOptions {
  std::shared_ptr<AVPlayerController> controller;
  bool rewindEnabled = false;
  std::function<void()> onToggleFullScreen{};
  bool isFullScreen = false;
  std::function<void(bool)> onFullScreenChanged{};
};

// The controls over the native live view: play and pause, 10-second seek taps that add up
// with a preview, the progress bar and "GO LIVE" for a stream that can be rewound, the "LIVE"
// badge for one that cannot, the full-screen toggle and the error overlay; they hide 3 s after
// the last touch.
class AVPlayerControls final : public engine::StatefulView, public AVPlayerControlsOptions {
 public:
  explicit AVPlayerControls(AVPlayerControlsOptions options) : AVPlayerControlsOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  // "mm:ss" under an hour, else "hh:mm:ss".
  static std::string _formatTime(double seconds);
};

class AVPlayerControlsState final : public engine::State<AVPlayerControls> {
 public:
  void initState() override;
  void didUpdateView(const AVPlayerControls& old) override;
  void dispose() override;
  engine::ViewRef build(engine::BuildContext& context) override;

  void _handleSeekTap(int delta);
  void _showControlsTemporarily();

  bool controlsVisible = true;
  bool isDragging = false;
  double dragPosition = 0;
  int seekOffset = 0;
  bool showSeekPreview = false;

 private:
  void listenTo(const std::shared_ptr<AVPlayerController>& controller);
  void togglePlayback();
  // The live edge for a live stream, the length otherwise.
  double end() const;
  double shownPosition() const;
  double seekTarget() const;

  engine::ViewRef _buildControlsOverlay();
  engine::ViewRef _buildTopControls();
  engine::ViewRef _buildCenterPlayButton();
  engine::ViewRef _buildBottomControls();
  engine::ViewRef _buildProgressBar();
  engine::ViewRef _buildSeekPreview();
  engine::ViewRef _buildErrorOverlay();

  engine::Timer hideTimer_;
  engine::Timer previewTimer_;
  Debouncer _seekDebouncer{std::chrono::milliseconds(800)};
  engine::ListenerHandle listening_;
};

}  // namespace app
