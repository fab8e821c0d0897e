/*
 * Plays one network video, from opening it to releasing its controller. The state starts an
 * asynchronous open when it is created and shows a loading view until that yields a controller or
 * an error. From then on each notification from the controller triggers a rebuild that reads its
 * current value. Because the view can go away while the open is still running, a shared flag tells
 * late callbacks whether the state still exists.
 */
#include "app/screens/video_player/general_video_player.h"

#include "app/config/edition_settings.h"
#include "app/helpers/error_text.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "engine/media/video_player.h"
#include "engine/media/video_player_controller.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Controller = std::shared_ptr<media::VideoPlayerController>;

// Resolves only once the controller is initialized, so a caller never gets one that is half ready;
// an exception on the way reaches the caller through the future. The Referer is the edition's
// default unless the stored configuration has a value, and it must be set before the controller is
// created because it travels in its options.
Future<Controller> openVideo(std::string url) {
  storage::LocalRepo repo;
  const auto configuration = co_await repo.getConfiguration();
  std::string referer = EditionSettings::current().defaultPlayerReferer;
  if (configuration && configuration->basicRemoteConfig.PLAYER_REFERAL_CODE) referer = *configuration->basicRemoteConfig.PLAYER_REFERAL_CODE;
  media::VideoControllerOptions options;
  options.httpHeaders = {{"Referer", referer}};
  Controller controller = media::VideoPlayerController::networkUrl(std::move(url), std::move(options));
  co_await controller->initialize();
  co_return controller;
}

class GeneralVideoPlayerState final : public State<GeneralVideoPlayer> {
 public:
  void initState() override { _initializePlayer(); }

  // The order matters: the position is read and reported while the controller is still usable,
  // then the flag and the listener are dropped so that no callback reaches this state, and the
  // controller is disposed of last.
  void dispose() override {
    if (view().onClose) {
      std::optional<Duration> position;
      if (_videoPlayerController && _videoPlayerController->value().isInitialized) position = _videoPlayerController->value().position;
      view().onClose(position);
    }
    alive_.reset();
    listening_.cancel();
    if (_videoPlayerController) _videoPlayerController->dispose().ignore();
  }

  ViewRef build(BuildContext&) override {
    return CustomScaffold({.body = content(), .showAppBar = view().showAppBar, .backgroundColor = Colors::white});
  }

 private:
  void _initializePlayer() {
    std::weak_ptr<bool> alive = alive_;
    const bool autoPlay = view().autoPlay;
    openVideo(view().url).then(
        [this, alive, autoPlay](Controller controller) {
          // The view went away during the open, so dispose() had no controller to release; this
          // callback holds it and must do so itself. Nothing of `this` may be touched on this
          // path.
          if (alive.expired()) {
            controller->dispose().ignore();
            return;
          }
          if (autoPlay) controller->play().ignore();
          // The empty setState only asks for a rebuild; content() then picks up the new player
          // value.
          listening_ = controller->addListener([this, alive] {
            if (!alive.expired() && mounted()) setState([] {});
          });
          setState([&] { _videoPlayerController = std::move(controller); });
        },
        [this, alive](std::exception_ptr error) {
          if (!alive.expired()) setState([&] { failure_ = errorText(error); });
        });
  }

  ViewRef content() {
    // This covers a failed open, after which no controller is ever set. Errors the player reports
    // later come through errorDescription and are handed to the controls instead.
    if (failure_) {
      if (view().errorView) return view().errorView;
      return Center({.child = Text("Failed to load video: " + *failure_,
                                   {.style = TextStyle{.color = Colors::red, .fontSize = 16}, .textAlign = TextAlign::center})});
    }
    if (!_videoPlayerController) return std::make_shared<Loading>();
    const auto& value = _videoPlayerController->value();
    ViewRef errorText = Center({.child = Text(value.errorDescription.value_or(""),
                                              {.style = TextStyle{.color = Colors::red, .fontSize = 14}, .textAlign = TextAlign::center})});
    return Center({.child = AspectRatio(
                       {.aspectRatio = 16.0 / 9.0,
                        .child = Stack({.children = {Positioned::fill(Container({.color = Colors::black,
                                                                                 .child = std::make_shared<media::VideoPlayer>(_videoPlayerController)})),
                                                     Positioned::fill(std::make_shared<CustomCupertinoControls>(CustomCupertinoControlsOptions{
                                                         .controller = _videoPlayerController,
                                                         .showPlayButton = true,
                                                         .errorView = errorText,
                                                         .bufferingDelay = std::chrono::seconds(4)}))}})})});
  }

  Controller _videoPlayerController;
  std::optional<std::string> failure_;
  // Owned by this state alone, so resetting it expires every weak copy held by the callbacks; the
  // bool's value is not read.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ListenerHandle listening_;
};

}  // namespace

std::unique_ptr<StateBase> GeneralVideoPlayer::createState() const { return std::make_unique<GeneralVideoPlayerState>(); }

// With errorView set, the picture takes the place of the failure text. No onClose is given, so the
// position is not reported when the demo goes away.
engine::ViewRef courseDemoVideo(std::string address, std::optional<std::string> picture) {
  return engine::AspectRatio({.aspectRatio = 16.0 / 9,
                              .child = std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{
                                  .url = std::move(address),
                                  .showAppBar = false,
                                  .autoPlay = true,
                                  .errorView = ImageBuilder({.imageUrl = std::move(picture), .cornerRadius = 0})})});
}

}  // namespace app
