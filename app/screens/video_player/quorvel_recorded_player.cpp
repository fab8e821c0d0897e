/*
 * Plays a recorded item through a hosted web page and saves how far the viewer got. The state
 * first reads the configuration, then sets the request headers, asks the bloc for permission and
 * lets the gate show the player. From there the page drives the data: its script posts positions
 * over a channel, the last one is kept, and dispose turns it into a stored time and a report.
 * Timestamps go the other way, as a script run in the page. Callbacks that may arrive late check a
 * shared token before touching the state.
 */
#include "app/screens/video_player/quorvel_recorded_player.h"

#include <algorithm>
#include <chrono>

#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/config/edition_settings.h"
#include "app/helpers/client_side_logger.h"
#include "app/helpers/screen_metrics.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/video_player/hosted_page.h"
#include "app/screens/video_player/pdf_below_player.h"
#include "app/screens/video_player/recorded_player_gate.h"
#include "app/screens/video_player/recorded_player_report.h"
#include "app/storage/local_repo.h"
#include "app/ui/comments/common_comments_screen.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/video_player/action_row.h"
#include "app/ui/video_player/video_timestamp.h"
#include "app/ui/video_player/watermark.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;
using namespace std::chrono_literals;

namespace app {

namespace {

using Configuration = std::shared_ptr<const ConfigurationModel>;

// The common app bar's height, above the body in the window.
constexpr double kAppBarHeight = 56;
// What the video may take of the body's height beside full screen: in a wide window the rest
// keeps the title, the buttons and the timestamps in view.
constexpr double kVideoShareOfHeight = 0.6;

// The 16:9 video box: the given width, or narrower where that would be taller than `maxHeight`.
Size videoBox(double width, double maxHeight) {
  // Width 1600 and maxHeight 450 give min(900, 450) = 450 high and 800 wide; width 640 under the
  // same limit gives 360 high and keeps its 640. A negative maxHeight, from a window shorter than
  // its bars, counts as 0 and yields an empty box instead of a negative size.
  const double height = std::min(width * 9 / 16, std::max(0.0, maxHeight));
  return {std::min(width, height * 16 / 9), height};
}

// Keeps a missing value apart from an empty text: watchCheck and pageClosing test courseId and
// ytFlag for presence, so a null must not become a blank string here.
std::optional<std::string> optionalText(const models::JsonValue& value) {
  return value.isNull() ? std::nullopt : std::optional<std::string>(models::textForm(value));
}

// What the shared pieces (the watch-count check, the report, the action row) read of the item.
models::VideoPlayerModel modelOf(const models::CourseRecordData& item) {
  models::VideoPlayerModel model;
  model.id = models::textOrBlank(item.id);
  model.courseId = optionalText(item.courseId);
  model.ytFlag = optionalText(item.ytFlag);
  model.videoId = optionalText(item.videoId);
  model.url = models::textOrBlank(item.downloadLink);
  model.title = models::textOrBlank(item.title);
  model.image = optionalText(item.thumbnail);
  model.recordingType = optionalText(item.recordingType);
  if (!item.encryptedLinks.empty()) model.alternativeLinks = item.encryptedLinks;
  return model;
}

class QuorvelRecordedPlayerState final : public State<class QuorvelRecordedPlayer> {
 public:
  void initState() override {
    const auto& args = view().args;
    bloc = &context().read<RecordedPlayerBloc>();
    startTime.start();
    pdfBloc = &context().read<PdfOnPlayerBloc>();
    // A null course id selects the others() bucket; the same test in details() decides whether the
    // action row is given a course.
    courseWisedownloadData =
        args.course.id.isNull() ? models::CourseWiseDownloadData::others() : models::CourseWiseDownloadData::fromAllCourseData(args.course);
    model_ = modelOf(args.item);
    const std::string pageUrl = models::textOrBlank(args.item.videoPlayerUrl);
    // The cookie is worked out from the page address before the token is appended; only the
    // address that gets loaded carries the token.
    cookie_ = hostedPageCookie(pageUrl, models::textOrBlank(args.item.cookieKey), models::textOrBlank(args.item.cookieValue));
    address_ = pageUrl + models::textOrBlank(args.item.videoPlayerToken);
    // The read can finish after the screen is gone. The weak copy expires when dispose drops
    // alive_, and the callbacks then leave the state untouched.
    std::weak_ptr<bool> alive = alive_;
    storage::LocalRepo().getConfiguration().then(
        [this, alive](Configuration configuration) {
          if (!alive.expired()) configurationRead(std::move(configuration));
        },
        [this, alive](std::exception_ptr) {
          // A failed read still lets the video open: configurationRead takes the null and keeps
          // the default Referer, and watchCheck answers a null configuration with viewing without
          // a limit.
          if (!alive.expired()) configurationRead(nullptr);
        });
  }

  void dispose() override {
    // Dropped first, so that callbacks still pending, or set off by the steps below, no longer
    // reach the state.
    alive_.reset();
    // Leaving full screen: nothing of it outlasts the screen (the window is normal again).
    if (std::exchange(isFullScreen, false)) UIHelper::exitFullScreen().ignore();
    // The position is the one the channel last stored, so the report does not have to wait for an
    // answer from a web view that is about to be emptied.
    report(positionText(lastPosition_));
    _cleanupWebViewController();
  }

  ViewRef build(BuildContext&) override {
    ViewRef content;
    if (!configurationRead_)
      content = std::make_shared<Loading>();
    else
      content = std::make_shared<RecordedPlayerGate>(playerId, [this](BuildContext& context, const models::VideoRestrictionDataModel&) {
        return _buildPlayer(context);
      });
    // Back (Escape) in full screen only leaves full screen.
    return WillPopScope({.onWillPop = [this]() -> Future<bool> {
                           // True lets the route close; false keeps it open once full screen is
                           // left, so a second Back closes the player.
                           if (!isFullScreen) co_return true;
                           _exitFullScreen();
                           co_return false;
                         },
                         .child = CustomScaffold({.body = content, .showAppBar = !isFullScreen, .backgroundColor = Colors::white})});
  }

  // The page reports the new position itself.
  void seekToTimestamp(std::int64_t seconds) {
    // Before the web view has handed over its controller there is nothing to seek, and the request
    // is dropped.
    if (_webViewController) _webViewController->runJavaScript(seekScript(seconds));
  }

 private:
  void configurationRead(Configuration configuration) {
    configuration_ = std::move(configuration);
    std::string referer = EditionSettings::current().defaultPlayerReferer;
    if (configuration_ && configuration_->basicRemoteConfig.PLAYER_REFERAL_CODE) referer = *configuration_->basicRemoteConfig.PLAYER_REFERAL_CODE;
    // Must be set before configurationRead_ turns true: the rebuild after that may create the web
    // view, which takes the headers it finds at that moment.
    headers_ = {{"Referer", referer}};
    setState([this] { configurationRead_ = true; });
    bloc->add(watchCheck(configuration_.get(), model_, view().args.isFolderWise, playerId));
  }

  // A blank or unreadable position leaves both the stored time and the bloc alone. A readable one
  // is stored locally, and the bloc hears of it only if pageClosing could build a report. The
  // watched time counts from initState, so it includes the wait for the configuration and the
  // gate.
  void report(std::string position) {
    const auto& args = view().args;
    auto closing = pageClosing({.model = model_, .isFolderWise = args.isFolderWise, .item = args.item, .course = args.course,
                                .watched = startTime.elapsed(), .position = std::move(position), .playerId = playerId});
    if (!closing) return;
    storage::LocalRepo::setVideoWatchTime(models::textOrBlank(args.item.id), closing->seconds).ignore();
    if (closing->report) bloc->add(std::move(*closing->report));
  }

  void _cleanupWebViewController() {
    // Emptying the page before letting go of the controller ends its playback even if something
    // else still shares the controller.
    if (_webViewController) _webViewController->loadUrl("about:blank");
    _webViewController.reset();
  }

  // Every window here is of the phone or tablet class, where the button toggles.
  bool _shouldEnterFullScreen() const { return !isFullScreen; }
  // On the desktop the window goes full screen (and back), and the layout drops its bars and
  // lower area.
  void _enterFullScreen() {
    // The layout follows isFullScreen alone; the window's own change is started separately and its
    // result is not awaited.
    setState([this] { isFullScreen = true; });
    UIHelper::enterFullScreen().ignore();
  }
  void _exitFullScreen() {
    UIHelper::exitFullScreen().ignore();
    setState([this] { isFullScreen = false; });
  }

  ViewRef webPage() {
    std::weak_ptr<bool> alive = alive_;
    // The address, cookie and headers are settled by the time the gate builds this, so rebuilds
    // pass the same values, and the constant key marks it as the same page across them.
    return std::make_shared<WebView>(
        address_, WebViewOptions{.key = ValueKey<std::string>("hosted-player-page"),
                                 .cookies = {cookie_},
                                 .headers = headers_,
                                 .mediaPlaybackRequiresUserGesture = false,
                                 .onPageFinished = [this, alive](const std::string&) {
                                   // Only the first finished load triggers a rebuild; isLoading is
                                   // never set back to true, so later loads inside the page do not
                                   // bring the white cover back.
                                   if (!alive.expired() && isLoading) setState([this] { isLoading = false; });
                                 },
                                 .onConsoleMessage = [](const std::string& message) {
                                   ClientSideLogger::instance().log("Console message: " + message);
                                 },
                                 .javaScriptChannels = {{kPositionChannel,
                                                         [this, alive](const std::string& position) {
                                                           // Stored without setState, since nothing drawn
                                                           // depends on it.
                                                           if (!alive.expired()) lastPosition_ = position;
                                                         }}},
                                 .userScripts = {WebUserScript{.source = kPositionReportScript, .injectAt = WebScriptInjection::documentStart}},
                                 .onWebViewCreated = [this, alive](std::shared_ptr<WebViewController> controller) {
                                   if (!alive.expired()) _webViewController = std::move(controller);
                                 }});
  }

  // Keeps taps away from the page's own controls in its top corners.
  static ViewRef cornerBlock(const char* key, double width, double height) {
    // The empty onTap is what matters: the transparent box takes the tap and does nothing with it,
    // so the page below does not get it.
    return GestureDetector({.key = ValueKey<std::string>(key),
                            .onTap = [] {},
                            .child = Container({.width = width, .height = height, .color = Colors::transparent})});
  }

  ViewRef _buildPlayer(BuildContext& context) {
    const auto& media = MediaQuery::of(context);
    const Size window = media.size;
    const bool tablet = screenTypeFor({window.width, window.height}) == ScreenType::tablet;
    // In a 1280 by 800 window with no top padding the body is 800 - 56 = 744; the video may take
    // 446.4 of that and comes out 793.6 wide. In full screen the limit is the whole 800, which
    // gives 1280 by 720.
    const double body = window.height - media.padding.top - kAppBarHeight;
    const Size video = videoBox(window.width, isFullScreen ? window.height : body * kVideoShareOfHeight);
    const double cornerWidth = video.width / 4;
    // Taken from the window's height, not the video's: at 800 high the blocks are 80 tall beside
    // full screen and 200 in it. As each is a quarter of the video wide, the middle half of the
    // top edge stays open to the page.
    const double cornerHeight = window.height / (isFullScreen ? 4 : 10);
    const double margin = tablet ? 18 : 0;
    // The order is the stacking order, later entries on top: the full-screen button must follow
    // the corner blocks, or the right one would swallow its taps.
    Views layers{Positioned::fill(webPage()),
                 Positioned({.left = 0, .top = 0, .right = 0,
                             .child = Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                                           .children = {cornerBlock("hosted-player-corner-left", cornerWidth, cornerHeight),
                                                        cornerBlock("hosted-player-corner-right", cornerWidth, cornerHeight)}})}),
                 Positioned({.top = margin, .right = margin,
                             .child = GestureDetector({.key = ValueKey<std::string>("hosted-player-full-screen"),
                                                       .onTap = [this] {
                                                         if (_shouldEnterFullScreen())
                                                           _enterFullScreen();
                                                         else
                                                           _exitFullScreen();
                                                       },
                                                       .child = Container({.padding = EdgeInsets::all(4),
                                                                           .decoration = BoxDecoration{.color = Colors::grey, .shape = BoxShape::circle},
                                                                           .child = Icon(IconData{0, "MaterialIcons", "fullscreen"},
                                                                                         {.color = Colors::white, .semanticLabel = "Full screen"})})})})};
    // Pushed after the button, so the cover hides it too until the page has loaded; the watermark
    // follows and stays on top.
    if (isLoading)
      layers.push_back(Positioned::fill(Container({.color = Colors::white, .child = Center({.child = CircularProgressIndicator()})})));
    layers.push_back(std::make_shared<Watermark>(false));
    // One tree in and out of full screen, so that the page (and its video) stays.
    Views column{SizedBox({.width = video.width, .height = video.height, .child = Stack({.children = std::move(layers)})})};
    if (!isFullScreen) column.push_back(Expanded({.child = SizedBox({.width = window.width, .child = _buildPlayerAttachments()})}));
    return Container({.color = isFullScreen ? Colors::black : Colors::white,
                      .child = Column({.mainAxisAlignment = isFullScreen ? MainAxisAlignment::center : MainAxisAlignment::start,
                                       .children = std::move(column)})});
  }

  ViewRef _buildPlayerAttachments() {
    // Null after a failed configuration read: the video then stands alone. details() dereferences
    // configuration_ and relies on this test.
    if (!configuration_) return SizedBox::shrink();
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {SizedBox({.height = 20}),
                                Expanded({.child = BlocBuilder<PdfOnPlayerBloc>([this](BuildContext&, const PdfOnPlayerState& state) -> ViewRef {
                                  if (const auto* open = std::get_if<OpenPdfState>(&state))
                                    return pdfBelowPlayer(courseWisedownloadData, view().args.item, open->link);
                                  return details();
                                })})}});
  }

  ViewRef details() {
    const auto& args = view().args;
    ActionRowOptions row{.model = model_,
                         .contentItem = args.item,
                         .course = args.course.id.isNull() ? std::nullopt : std::optional(args.course),
                         .configuration = configuration_,
                         .bucket = courseWisedownloadData,
                         .host = ActionRowHost::hostedPagePlayer};
    ViewRef below;
    // The switch is text, and just "1" selects the comments; other values show the timestamps,
    // whose taps seek the video. The comments need a fixed height because the surrounding scroll
    // view sets no limit on its content.
    if (configuration_->courseRemoteConfig.SHOW_CHAT_IN_RECORDED_VIDEOS == "1")
      // The thread scrolls by itself inside the page's one scroll.
      below = SizedBox({.height = 400,
                        .child = std::make_shared<CommonCommentsScreen>(
                            CommonCommentsScreenOptions{.contentId = models::textOrBlank(args.item.id), .isFolderCourse = args.isFolderWise})});
    else
      below = std::make_shared<VideoTimestamp>(models::textOrBlank(args.item.courseId), models::textOrBlank(args.item.id), args.isFolderWise,
                                               [this](const models::VideoTimestampModel& entry) {
                                                 seekToTimestamp(wholeSecondsOr0(entry.fromTime));
                                               });
    // One scroll for all of it: a short window reaches the buttons and timestamps with the wheel.
    return std::make_shared<SingleChildScrollView>(
        Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                .mainAxisSize = MainAxisSize::min,
                .children = {Padding({.padding = EdgeInsets::only(15, 0, 0, 0),
                                      .child = Text(models::textOrBlank(args.item.title),
                                                    {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}, .maxLines = 2})}),
                             Padding({.padding = EdgeInsets::symmetric(10, 0), .child = std::make_shared<ActionRow>(std::move(row))}),
                             below}}));
  }

  // Borrowed from the context in initState, not owned; dispose still sends its report through it.
  RecordedPlayerBloc* bloc = nullptr;
  Stopwatch startTime;
  PdfOnPlayerBloc* pdfBloc = nullptr;
  models::CourseWiseDownloadData courseWisedownloadData;
  bool isLoading = true;
  bool isFullScreen = false;
  std::shared_ptr<WebViewController> _webViewController;
  models::VideoPlayerModel model_;
  WebCookie cookie_;
  std::string address_;
  std::map<std::string, std::string> headers_;
  Configuration configuration_;
  bool configurationRead_ = false;
  // The page's own text, kept unparsed; pageClosing decides on closing whether it reads as a
  // number.
  std::optional<std::string> lastPosition_;
  // New for each opened screen, so that two openings of the same item do not take each other's
  // answers from the shared bloc.
  const std::uint64_t playerId = RecordedPlayerBloc::newPlayerId();
  // Its value is never read; the weak copies in the callbacks only test whether it still exists.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<StateBase> QuorvelRecordedPlayer::createState() const { return std::make_unique<QuorvelRecordedPlayerState>(); }

}  // namespace app
