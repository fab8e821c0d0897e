/*
 * Joins the native view's placeholder, the watermark, the controls and the caller's overlays into
 * one player. AVPlayerWidgetState owns the controller and hands the same one to the view and the
 * controls, so what one reports the other shows. The view's state copies the rewind and live
 * settings into that controller, which checks the rewind flag again before it sends a seek.
 */
#include "app/ui/av_player/av_player_view.h"

#include "app/helpers/logging.h"
#include "app/ui/av_player/av_player_controls.h"
#include "app/ui/video_player/watermark.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class AVPlayerViewState final : public State<AVPlayerView> {
 public:
  void initState() override {
    auto controller = view().controller;
    if (!controller) return;
    controller->rewindEnabled = view().rewindEnabled;
    controller->isLive = view().isLive;
    // Copied into the listener, so the callback does not depend on the view object that supplied
    // it. An empty error means a cleared one and is not passed on.
    auto onError = view().onError;
    errors_ = controller->errorStream().listen([onError](const std::optional<std::string>& error) {
      if (error && onError) onError(*error);
    });
  }
  ViewRef build(BuildContext&) override {
    return Container({.color = Colors::black,
                      .child = Center({.child = Text("AVPlayer only supported on iOS", {.style = TextStyle{.color = Colors::white}})})});
  }

 private:
  StreamSubscription errors_;
};

class AVPlayerWidgetState final : public State<AVPlayerWidget> {
 public:
  ViewRef build(BuildContext&) override {
    const auto& options = view();
    // The order is the stacking order: watermark over the picture, controls over the watermark,
    // full-screen overlays on top.
    Views layers{Positioned::fill(std::make_shared<AVPlayerView>(AVPlayerViewOptions{.url = options.url,
                                                                                    .rewindEnabled = options.rewindEnabled,
                                                                                    .isLive = options.isLive,
                                                                                    .controller = controller_,
                                                                                    .onPlayerReady = [this] { _onPlayerReady(); },
                                                                                    .onError = options.onError})),
                 std::make_shared<Watermark>(false)};
    if (isReady)
      layers.push_back(Positioned::fill(std::make_shared<AVPlayerControls>(
          AVPlayerControlsOptions{.controller = controller_,
                                  .rewindEnabled = options.rewindEnabled,
                                  .onToggleFullScreen = [this] { _toggleFullScreen(); },
                                  .isFullScreen = isFullScreen,
                                  .onFullScreenChanged = options.onFullScreenChanged})));
    if (isFullScreen)
      for (const auto& overlay : options.overlays) layers.push_back(overlay);
    return Container({.color = Colors::black, .child = Stack({.children = std::move(layers)})});
  }

 private:
  void _onPlayerReady() {
    // The controls join the stack with this change; playback is requested next, and the caller
    // hears of it last, without waiting for the play command to finish.
    setState([this] { isReady = true; });
    controller_->play().ignore();
    if (view().onPlayerReady) view().onPlayerReady();
  }
  // The orientation and system-bar requests have no counterpart on the desktop.
  void _toggleFullScreen() {
    // Only the flag changes, which swaps the button's icon and adds or removes the overlays. The
    // controls call onFullScreenChanged themselves, so calling it here too would report each
    // change twice.
    setState([this] { isFullScreen = !isFullScreen; });
  }

  // Made once with the state, so rebuilds keep the same controller and its listeners.
  std::shared_ptr<AVPlayerController> controller_ = std::make_shared<AVPlayerController>();
  bool isReady = false;
  bool isFullScreen = false;
};

}  // namespace

std::unique_ptr<StateBase> AVPlayerView::createState() const { return std::make_unique<AVPlayerViewState>(); }
std::unique_ptr<StateBase> AVPlayerWidget::createState() const { return std::make_unique<AVPlayerWidgetState>(); }

}  // namespace app
