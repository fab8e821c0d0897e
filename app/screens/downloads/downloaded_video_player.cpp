/*
 * Plays one downloaded file from disk. initState opens a controller on the path and starts
 * playback once it is ready, changes the controller reports redraw the view, and build picks
 * between an error text and the player with its overlays. The controller lives as long as the
 * state: it is created in initState and released in dispose.
 */
#include "app/screens/downloads/downloaded_video_player.h"

#include "app/ui/custom_scaffold.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/on_player_seek_controls.h"
#include "app/ui/video_player/watermark.h"
#include "engine/media/video_player.h"
#include "engine/views/change_notifier.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class DownloadedVideoPlayerState final : public State<DownloadedVideoPlayer> {
 public:
  // build() reads controller_ without a null check, so it has to be set here, before the first
  // build.
  void initState() override {
    controller_ = media::VideoPlayerController::file(view().path);
    // The callback holds its own reference to the controller, since it may run after this state is
    // gone.
    auto controller = controller_;
    std::weak_ptr<bool> alive = alive_;
    controller_->initialize().then([controller, alive] {
      // If the screen is closed while the file is still opening, playback must not start
      // afterwards.
      if (!alive.expired()) controller->play().ignore();
    }, [](std::exception_ptr) {});
    listener_ = controller_->addListener([this, alive] {
      // alive is tested first because mounted() reads this object, which may already be destroyed.
      if (!alive.expired() && mounted()) setState([] {});
    });
  }

  void dispose() override {
    // Drops the only strong reference, so both callbacks see an expired pointer before the
    // controller is torn down and cannot reach setState from here on.
    alive_.reset();
    listener_.cancel();
    controller_->dispose().ignore();
  }

  ViewRef build(BuildContext& context) override {
    const auto size = MediaQuery::of(context).size;
    // Landscape takes two thirds of the screen height: 900 by 450 gives 300. Portrait and square
    // screens get a fixed 240.
    const double height = size.width > size.height ? size.height / 1.5 : 240;
    ViewRef player;
    // The description is dereferenced unchecked, so it must be set whenever hasError() is true.
    if (controller_->value().hasError())
      player = Center(Text(*controller_->value().errorDescription, {.style = TextStyle{.color = Colors::black}}));
    else
      player = AspectRatio({.aspectRatio = 16.0 / 9.0,
                            .child = Stack({.children = {std::make_shared<media::VideoPlayer>(controller_), std::make_shared<Watermark>(false),
                                                         CustomCupertinoControls({.controller = controller_,
                                                                                  .backgroundColor = Colors::grey,
                                                                                  .iconColor = Colors::white,
                                                                                  .showPlayButton = true,
                                                                                  .bufferingDelay = std::chrono::seconds(4)}),
                                                         std::make_shared<OnPlayerSeekControls>(controller_)}})});
    return CustomScaffold(
        {.body = std::make_shared<SingleChildScrollView>(Column({.children = {SizedBox({.height = height, .child = Center(player)}),
                                                                      SizedBox({.height = 20}),
                                                                      Center(Text(view().downloadObject.name,
                                                                                  {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold},
                                                                                   .textAlign = TextAlign::center}))}})),
         .backgroundColor = Colors::white});
  }

 private:
  std::shared_ptr<media::VideoPlayerController> controller_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<StateBase> DownloadedVideoPlayer::createState() const { return std::make_unique<DownloadedVideoPlayerState>(); }

}  // namespace app
