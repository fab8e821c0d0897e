/*
 * Plays a live stream in two stages: the outer screen waits for the stored configuration, then
 * builds an inner stateful view with it. That view's state registers the viewer, creates the media
 * controller with a Referer header and starts playback once the stream is initialized. From then
 * on the picture, the controls and the hand-raise view share this one controller. Upright, badge,
 * title and chat stand in a column below the player; in full screen the player fills the view, and
 * poll and chat become layers over the picture.
 */
#include "app/screens/video_player/live_players/live_video_player_screen.h"

#include "app/config/edition_settings.h"
#include "app/firebase/firebase_helper.h"
#include "app/screens/video_player/live_players/stored_configuration_gate.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/live/live_class_views.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/watermark.h"
#include "engine/media/video_player.h"
#include "engine/media/video_player_controller.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Carries the model and the loaded configuration to the state, which reads both through view().
// The state dereferences the configuration without a check, so it must not be null; the gate
// builds this widget only once it has one.
class LiveVideoPlayerWidget final : public StatefulView {
 public:
  LiveVideoPlayerWidget(models::LiveVideoPlayerModel model, std::shared_ptr<const ConfigurationModel> configuration)
      : model(std::move(model)), configuration(std::move(configuration)) {}
  models::LiveVideoPlayerModel model;
  std::shared_ptr<const ConfigurationModel> configuration;
  std::unique_ptr<StateBase> createState() const override;
};

class LiveVideoPlayerWidgetState final : public State<LiveVideoPlayerWidget> {
 public:
  void initState() override {
    // An empty recordingSchedule means no chat, both in the column and over the full-screen
    // player.
    enableChat = !view().model.recordingSchedule.empty();
    // Paired with removeLiveUser in dispose, which passes the same recordingSchedule; a change to
    // one call needs the same change in the other.
    databaseManager.addLiveUser(view().model.recordingSchedule);
    // The controller has to exist before the first build, because build hands it to the hand-raise
    // view, the picture and the controls.
    initMainPlayer(LiveVideoPlayerScreen::playedAddress(view().model.url));
  }

  void dispose() override {
    // The listener captures this, so its handle is cleared before the controller is disposed; a
    // last notification must not reach a state that is going away.
    listening_ = ListenerHandle();
    if (videoPlayerController) videoPlayerController->dispose().ignore();
    databaseManager.removeLiveUser(view().model.recordingSchedule);
  }

  ViewRef build(BuildContext&) override {
    const auto& model = view().model;
    ViewRef player = AspectRatio({.aspectRatio = 16.0 / 9.0, .child = playerArea()});
    // Full screen returns early with the player alone on black. Poll and chat are not lost:
    // playerArea adds them as layers when the same flag is set.
    if (isFullScreen) return Container({.color = Colors::black, .child = Center({.child = player})});
    Views column{player, std::make_shared<LiveBadge>(), std::make_shared<HandRaiseCallWidget>(model.recordingSchedule, videoPlayerController),
                 liveTitleRow(model.title, model.recordingSchedule)};
    if (enableChat) column.push_back(Expanded({.child = std::make_shared<LiveChats>(LiveChatsOptions{.liveVideoPlayerModel = model})}));
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}),
        .backgroundColor = Colors::white});
  }

 private:
  void initMainPlayer(std::string address) {
    const auto& basic = view().configuration->basicRemoteConfig;
    // The remote value wins when it is present; the edition's default is used only when it is
    // absent.
    const std::string referer = basic.PLAYER_REFERAL_CODE.value_or(EditionSettings::current().defaultPlayerReferer);
    videoPlayerController = media::VideoPlayerController::networkUrl(std::move(address), {.httpHeaders = {{"Referer", referer}}});
    listening_ = videoPlayerController->addListener([this] {
      // Compares with the text last shown, so that other changes of the controller's value cause
      // no rebuild. Going from no error to one rebuilds once, the same error again does nothing,
      // and a cleared error rebuilds to blank the text.
      const auto error = videoPlayerController->value().errorDescription;
      if (error != shownError_) setState([&] { shownError_ = error; });
    });
    // The callback below captures this local copy instead of this, so the controller stays alive
    // until initialization ends even if the state has been destroyed by then.
    auto controller = videoPlayerController;
    controller->setLooping(true).ignore();
    // Playback starts only after a successful initialize. The failure handler is empty because the
    // text on screen comes from errorDescription through the listener above.
    controller->initialize().then([controller] { controller->play().ignore(); }, [](std::exception_ptr) {});
  }

  ViewRef playerArea() {
    const auto& model = view().model;
    // With no error the text is blank, so the view can be built each time and handed to the
    // controls.
    ViewRef errorView = Center({.child = Text(shownError_.value_or(""), {.style = TextStyle{.color = Colors::white},
                                                                         .textAlign = TextAlign::center})});
    // Later layers are painted over earlier ones: picture, watermark, controls. Only a
    // liveRewindEnable of exactly "0" puts the controls in live mode; other values leave them in
    // normal mode.
    Views layers{Positioned::fill(Container({.color = Colors::black,
                                             .child = std::make_shared<media::VideoPlayer>(videoPlayerController)})),
                 std::make_shared<Watermark>(false),
                 Positioned::fill(std::make_shared<CustomCupertinoControls>(CustomCupertinoControlsOptions{
                     .controller = videoPlayerController,
                     .showPlayButton = true,
                     .allowPlaybackSpeedChanging = false,
                     .isFullScreen = isFullScreen,
                     .onToggleFullScreen = [this] { setState([this] { isFullScreen = !isFullScreen; }); },
                     .errorView = errorView,
                     // Waiting for a live edge is normal: the spinner would only flicker.
                     .bufferingDelay = std::chrono::seconds(6000),
                     .isLive = model.liveRewindEnable == "0"}))};
    // The poll's area begins 300 below the top and reaches the bottom edge. The chat is pushed
    // last and so lies above the poll.
    if (isFullScreen) {
      layers.push_back(Positioned({.left = 0, .top = 300, .right = 0, .bottom = 0,
                                   .child = Center({.child = std::make_shared<Poll>(model.recordingSchedule, true)})}));
      if (enableChat)
        layers.push_back(Align({.alignment = Alignments::topRight,
                                .child = std::make_shared<LiveChats>(LiveChatsOptions{.liveVideoPlayerModel = model, .showOnPlayer = true})}));
    }
    return Stack({.children = std::move(layers)});
  }

  FirebaseHelper databaseManager;
  bool enableChat = false;
  bool isFullScreen = false;
  std::shared_ptr<media::VideoPlayerController> videoPlayerController;
  // Error text of the last rebuild, empty while there is none; the listener compares new values
  // with it.
  std::optional<std::string> shownError_;
  ListenerHandle listening_;
};

std::unique_ptr<StateBase> LiveVideoPlayerWidget::createState() const { return std::make_unique<LiveVideoPlayerWidgetState>(); }

}  // namespace

std::string LiveVideoPlayerScreen::playedAddress(const std::string& url) {
  // A match anywhere in the address counts. "liveclasses/a.m3u8?t=1" becomes "liveclasses/a.m3u8",
  // while "other/a.m3u8?t=1" is returned unchanged. Without a "?" find gives npos, and substr then
  // keeps the whole address.
  for (const char* word : {"liveclasses", "browserliveplay", "liveclasslowdelay"})
    if (url.find(word) != std::string::npos) return url.substr(0, url.find('?'));
  return url;
}

ViewRef LiveVideoPlayerScreen::build(BuildContext&) const {
  // The builder outlives this call, since the gate runs it later, so it captures a copy of the
  // model and not this.
  auto model = this->model;
  return std::make_shared<StoredConfigurationGate>([model](std::shared_ptr<const ConfigurationModel> configuration) -> ViewRef {
    return std::make_shared<LiveVideoPlayerWidget>(model, std::move(configuration));
  });
}

}  // namespace app
