#include "app/ui/av_player/av_player_view.h"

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
    controller->isRewind = view().isRewind;
    controller->isLive = view().isLive;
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
    Views layers{Positioned::fill(std::make_shared<AVPlayerView>(AVPlayerViewOptions{.url = options.url,
                                                                                    .isRewind = options.isRewind,
                                                                                    .isLive = options.isLive,
                                                                                    .controller = controller_,
                                                                                    .onReady = options.onReady,
                                                                                    .onError = options.onError})),
                 std::make_shared<Watermark>(false)};
    // The controls come once the native view is ready and the overlays in its full screen;
    // neither happens without the native view.
    return Container({.color = Colors::black, .child = Stack({.children = std::move(layers)})});
  }

 private:
  std::shared_ptr<AVPlayerController> controller_ = std::make_shared<AVPlayerController>();
};

}  // namespace

std::unique_ptr<StateBase> AVPlayerView::createState() const { return std::make_unique<AVPlayerViewState>(); }
std::unique_ptr<StateBase> AVPlayerWidget::createState() const { return std::make_unique<AVPlayerWidgetState>(); }

}  // namespace app
