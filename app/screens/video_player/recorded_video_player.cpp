/*
 * Plays a recorded class over the network, with its controller, watch checks and closing report
 * tied to one player id. The state reads the configuration first, because it can supply the
 * Referer header, then creates a controller, listens to it and opens it at a given or stored
 * second. Controller events trigger rebuilds, and the video area reads the controller's current
 * value while building. Picking a quality disposes the controller and repeats the same two set-up
 * calls with the new link and the old position. Callbacks that may arrive late hold a weak pointer
 * to a token that closing drops.
 */
#include "app/screens/video_player/recorded_video_player.h"

#include <fmt/format.h>

#include "app/api/security.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/config/edition_settings.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/video_player/pdf_below_player.h"
#include "app/screens/video_player/recorded_player_gate.h"
#include "app/screens/video_player/recorded_player_report.h"
#include "app/screens/video_player/recorded_player_sheets.h"
#include "app/storage/local_repo.h"
#include "app/ui/comments/common_comments_screen.h"
#include "app/ui/comments/report_content_button.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/video_player/action_row.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/video_timestamp.h"
#include "app/ui/video_player/watermark.h"
#include "engine/core/timer.h"
#include "engine/media/video_player.h"
#include "engine/nav/navigator.h"
#include "engine/nav/route.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Controller = std::shared_ptr<media::VideoPlayerController>;
using Configuration = std::shared_ptr<const ConfigurationModel>;

std::string text(const models::JsonValue& value) { return value.isNull() ? "" : models::textForm(value); }

// Opens the item at the given second, or at the stored one, and plays it.
Future<void> openAt(Controller controller, std::string videoId, std::optional<std::int64_t> startFromInSeconds) {
  if (!startFromInSeconds) startFromInSeconds = co_await storage::LocalRepo::getVideoWatchTime(std::move(videoId));
  // Initialize comes before the seek and the seek before play, so that playback begins at the
  // resumed second. The controller is taken by value, which keeps it alive across the suspensions
  // even after the state has replaced its own pointer.
  co_await controller->initialize();
  // With no second given and none stored, the video starts at 0.
  const std::chrono::seconds start(startFromInSeconds.value_or(0));
  co_await controller->seekTo(start);
  co_await controller->play();
}

// Holds one controller at a time, and none before the configuration read has ended. Code reachable
// that early, such as dispose, build and page, tests for that first.
class RecordedVideoPlayerState final : public State<class RecordedVideoPlayer> {
 public:
  void initState() override {
    const auto& args = view().args;
    courseWiseDownloadData =
        args.course.id.isNull() ? models::CourseWiseDownloadData::others() : models::CourseWiseDownloadData::fromAllCourseData(args.course);
    // Started before the configuration is read and not stopped by a pause, so the reported time
    // includes loading and pauses.
    startTime.start();
    bloc = &context().read<RecordedPlayerBloc>();
    // The callbacks capture this, which may be gone when the read finishes. Once dispose resets
    // alive_, the weak pointer expires and they do nothing.
    std::weak_ptr<bool> alive = alive_;
    storage::LocalRepo repo;
    repo.getConfiguration().then([this, alive](Configuration configuration) {
      if (!alive.expired()) configurationRead(std::move(configuration));
    }, [this, alive](std::exception_ptr) {
      // A failed read still leads to playback: a null configuration means the edition's default
      // referer, and timestamps instead of the chat.
      if (!alive.expired()) configurationRead(nullptr);
    });
  }

  void dispose() override {
    alive_.reset();
    reenterTimer_.cancel();
    listening_.cancel();
    // Closed before the configuration read ended, there was no player, so no position is stored
    // and no watch time is sent.
    if (!_videoPlayerController) return;
    const auto value = _videoPlayerController->value();
    _videoPlayerController->dispose().ignore();
    // Nothing is stored or sent when the player never had a position.
    if (!value.isInitialized) return;
    // Fractions are cut off: 95.9 s is stored and reported as 95. The value was copied above,
    // before the controller was disposed, and openAt reads the stored number at the next opening.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(value.position).count();
    const auto& args = view().args;
    storage::LocalRepo::setVideoWatchTime(args.model.id.value_or(""), seconds).ignore();
    bloc->add(watchTimeReport({.model = args.model, .isFolderWise = args.isFolderWise, .item = args.item, .course = args.course,
                               .watched = startTime.elapsed(), .position = std::to_string(seconds), .playerId = playerId}));
  }

  ViewRef build(BuildContext&) override {
    if (!configurationRead_) return CustomScaffold({.body = std::make_shared<Loading>(), .backgroundColor = Colors::white});
    // Full screen shows the same videoArea with the same controller, so switching the layout does
    // not reopen the video.
    if (isFullScreen_ && _videoPlayerController)
      return Scaffold({.body = Center({.child = videoArea()}), .backgroundColor = Colors::black});
    return CustomScaffold({.body = std::make_shared<RecordedPlayerGate>(playerId,
                                                                        [this](BuildContext&, const models::VideoRestrictionDataModel& data) {
                                                                          return page(data);
                                                                        }),
                           .backgroundColor = Color(0xFFF5F5F5)});
  }

  // Swaps the controller for one on the given link and continues from the current second. The
  // position has to be read before the old controller is disposed, and the new controller must be
  // in place before setState rebuilds videoArea. At 754.6 s, the new player opens at 754.
  void changeVideoQuality(std::string link) {
    try {
      const auto position = _videoPlayerController->value();
      // Stays empty if the old player was not initialized yet; openAt then falls back to the
      // stored watch time.
      std::optional<std::int64_t> startFrom;
      if (position.isInitialized) startFrom = std::chrono::duration_cast<std::chrono::seconds>(position.position).count();
      _selectedQuality = link;
      // Full screen is left during the swap and restored by the timer below. A second switch
      // within those 500 ms finds isFullScreen_ false and sets no timer of its own, so the pending
      // one still brings full screen back.
      const bool wasFullScreen = isFullScreen_;
      isFullScreen_ = false;
      listening_.cancel();
      _videoPlayerController->dispose().ignore();
      initializeVideoPlayerController(link);
      initMainPlayer(startFrom);
      // The options sheet was still open beneath the quality sheet (which is closing itself).
      if (auto* navigator = Navigator::maybeOf(context()); navigator)
        if (Route* player = ModalRoute::of(context())) navigator->popUntil([player](const Route& route) { return &route == player; });
      setState([] {});
      bloc->add(watchCheck(configuration_.get(), view().args.model, view().args.isFolderWise, playerId));
      if (wasFullScreen)
        reenterTimer_ = Timer::oneShot(std::chrono::milliseconds(500), [this] {
          if (mounted()) setState([this] { isFullScreen_ = true; });
        });
    } catch (const std::exception& error) {
      // Reached by exceptions thrown directly by the steps above. A failure while opening arrives
      // through the future instead, and initMainPlayer drops it there.
      fmt::print(stderr, "Error changing video quality: {}\n", error.what());
    }
  }

  bool isFullScreen() const { return isFullScreen_; }
  const std::string& selectedQuality() const { return _selectedQuality; }

 private:
  // Called after the read has succeeded or failed. The controller is created before
  // configurationRead_ turns true, so the first build past the loading view finds one.
  void configurationRead(Configuration configuration) {
    configuration_ = std::move(configuration);
    const auto& model = view().args.model;
    // A DRM item without an mpdLink falls back to its plain url.
    initializeVideoPlayerController(model.isDrm && model.mpdLink ? *model.mpdLink : model.url);
    initMainPlayer(std::nullopt);
    setState([this] { configurationRead_ = true; });
    bloc->add(watchCheck(configuration_.get(), model, view().args.isFolderWise, playerId));
  }

  // Creates the controller without opening it: initMainPlayer has to follow, as it does in both
  // callers, to attach the listener and start playback.
  void initializeVideoPlayerController(std::string link) {
    std::string referer = EditionSettings::current().defaultPlayerReferer;
    // The configured referer wins over the edition's default, which stays when the configuration
    // is null or the code is unset.
    if (configuration_ && configuration_->basicRemoteConfig.PLAYER_REFERAL_CODE) referer = *configuration_->basicRemoteConfig.PLAYER_REFERAL_CODE;
    media::VideoControllerOptions options;
    options.httpHeaders = {{"Referer", referer}};
    _selectedQuality = link;
    _videoPlayerController = media::VideoPlayerController::networkUrl(std::move(link), std::move(options));
    ++generation_;
  }

  void initMainPlayer(std::optional<std::int64_t> startFromInSeconds) {
    std::weak_ptr<bool> alive = alive_;
    // The empty setState just asks for a rebuild; videoArea takes the error state straight from
    // the controller, so nothing is copied here.
    listening_ = _videoPlayerController->addListener([this, alive] {
      if (!alive.expired() && mounted()) setState([] {});
    });
    openAt(_videoPlayerController, view().args.model.id.value_or(""), startFromInSeconds).then([] {}, [](std::exception_ptr) {});
  }

  void openOptions(BuildContext& context) {
    BottomSheetHelper().showCustomBottomSheet(context, false, [this](BuildContext&) -> ViewRef {
      return std::make_shared<PlayerOptionsSheet>([this](BuildContext& sheet) { _showVideoQualitySwitchDialog(sheet); });
    }).ignore();
  }

  // Opens the quality sheet over the options sheet. An empty result leaves the player as it is; a
  // link goes to changeVideoQuality, which also closes the options sheet underneath.
  void _showVideoQualitySwitchDialog(BuildContext& sheet) {
    const QualityMap qualities = view().args.qualities.value_or(QualityMap{});
    std::weak_ptr<bool> alive = alive_;
    BottomSheetHelper()
        .showCustomBottomSheet<std::string>(sheet, false, [qualities, selected = _selectedQuality](BuildContext&) -> ViewRef {
          return std::make_shared<QualitySwitchSheet>(qualities, selected);
        })
        .then([this, alive](std::optional<std::string> link) {
          if (link && !alive.expired() && mounted()) changeVideoQuality(*link);
        });
  }

  ViewRef videoArea() {
    const auto& value = _videoPlayerController->value();
    auto controls = std::make_shared<CustomCupertinoControls>(CustomCupertinoControlsOptions{
        .controller = _videoPlayerController,
        .backgroundColor = Colors::grey,
        .iconColor = Colors::white,
        .showPlayButton = false,
        .isFullScreen = isFullScreen_,
        .onToggleFullScreen = [this] { setState([this] { isFullScreen_ = !isFullScreen_; }); },
        .optionEntries = {"Playback quality"},
        .optionsBuilder = [this](BuildContext& context, const std::vector<std::string>&) { openOptions(context); },
        .errorView = Center({.child = Text(value.errorDescription.value_or(""),
                                           {.style = TextStyle{.color = Colors::black}, .textAlign = TextAlign::center})}),
        .bufferingDelay = std::chrono::seconds(1)});
    // A new link is a new player: the controls attach to it afresh.
    controls->key = ValueKey<int>(generation_);
    const double aspect = view().args.playInPortrait ? 9.0 / 16.0 : 16.0 / 9.0;
    // On an error the picture turns white, so that the black error text given to the controls can
    // be read.
    ViewRef picture = value.hasError() ? ViewRef(Container({.color = Colors::white}))
                                       : ViewRef(Container({.color = Colors::black,
                                                            .child = std::make_shared<media::VideoPlayer>(_videoPlayerController)}));
    // Later children lie over earlier ones: the watermark covers the picture, and the controls
    // come last. Full screen uses this same stack.
    return AspectRatio({.aspectRatio = aspect,
                        .child = Stack({.children = {Positioned::fill(picture), std::make_shared<Watermark>(false), Positioned::fill(controls)}})});
  }

  // The video stays in place while the part below it switches: an OpenPdfState shows that PDF,
  // another state the lowerArea. The builder can run again after this method has returned, so it
  // captures data by value.
  ViewRef page(const models::VideoRestrictionDataModel& data) {
    if (!_videoPlayerController) return std::make_shared<Loading>();
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {videoArea(), SizedBox({.height = 10}),
                                Expanded({.child = BlocBuilder<PdfOnPlayerBloc>([this, data](BuildContext&, const PdfOnPlayerState& state) -> ViewRef {
                                  if (const auto* open = std::get_if<OpenPdfState>(&state)) return pdfBelowPlayer(courseWiseDownloadData, view().args.item, open->link);
                                  return lowerArea(data);
                                })})}});
  }

  // The callbacks built here capture the shared controller pointer of this build, not the field. A
  // rebuild after a quality change therefore has to replace them, which the setState in
  // changeVideoQuality asks for.
  ViewRef lowerArea(const models::VideoRestrictionDataModel& data) {
    const auto& args = view().args;
    Views details{Row({.children = {Expanded({.child = Text(args.model.title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w600},
                                                                                .maxLines = 2})}),
                                    std::make_shared<ReportContentButton>()}})};
    if (auto timeLeft = RecordedPlayerGate::timeLeftText(data))
      details.push_back(Padding({.padding = EdgeInsets::only(0, 8, 0, 0),
                                 .child = Row({.mainAxisAlignment = MainAxisAlignment::center,
                                               .children = {Icon(IconData{0, "MaterialIcons", "access_time"}, {.size = 18, .color = Colors::grey}),
                                                            SizedBox({.width = 5}),
                                                            Text(*timeLeft, {.style = TextStyle{.color = Colors::grey}})}})}));
    ActionRowOptions row{.model = args.model,
                         .contentItem = args.item.id.isNull() ? std::nullopt : std::optional(args.item),
                         .course = args.course.id.isNull() ? std::nullopt : std::optional(args.course),
                         .configuration = configuration_,
                         .bucket = courseWiseDownloadData,
                         .hideCompletion = args.hideCompletion || args.isDownloaded,
                         .beforeQuiz = [controller = _videoPlayerController] { controller->pause().ignore(); }};
    details.push_back(std::make_shared<ActionRow>(std::move(row)));
    ViewRef below;
    // The chat needs the setting to be exactly "1"; another value, or no configuration, gives the
    // timestamps.
    if (configuration_ && configuration_->courseRemoteConfig.SHOW_CHAT_IN_RECORDED_VIDEOS == "1")
      below = std::make_shared<CommonCommentsScreen>(CommonCommentsScreenOptions{
          .contentId = args.item.id.isNull() ? "" : models::textForm(args.item.id), .isFolderCourse = args.isFolderWise});
    else
      below = std::make_shared<VideoTimestamp>(args.model.courseId.value_or(""), args.model.id.value_or(""), args.isFolderWise,
                                               [controller = _videoPlayerController](const models::VideoTimestampModel& entry) {
                                                 // atoll reads the leading digits: "95" seeks to 95
                                                 // s, and text without a leading number to the start.
                                                 controller->seekTo(std::chrono::seconds(std::atoll(entry.fromTime.c_str()))).ignore();
                                               });
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {Padding({.padding = EdgeInsets::symmetric(10, 4),
                                         .child = Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(details)})}),
                                Expanded({.child = below})}});
  }

  models::CourseWiseDownloadData courseWiseDownloadData;
  Stopwatch startTime;
  RecordedPlayerBloc* bloc = nullptr;
  Configuration configuration_;
  // Kept apart from configuration_, which stays null after a failed read although playback goes
  // on.
  bool configurationRead_ = false;
  std::string _selectedQuality;
  Controller _videoPlayerController;
  bool isFullScreen_ = false;
  int generation_ = 0;
  Timer reenterTimer_;
  ListenerHandle listening_;
  const std::uint64_t playerId = RecordedPlayerBloc::newPlayerId();
  // The one strong reference to the token. Its lifetime is the signal; the bool inside is not
  // read.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<StateBase> RecordedVideoPlayer::createState() const { return std::make_unique<RecordedVideoPlayerState>(); }

}  // namespace app
