/*
 * Plays live classes inside a web view, with two screens that differ in address, cookie and
 * controls. Both register the viewer, load the Referer asynchronously and then set headers and
 * address together, which makes the next build pass them to the page. A white cover hides the page
 * until it reports that it has finished. Orientation and device type decide the full-screen flag
 * during build, and that flag selects between a panel below the player and a chat over it. On
 * dispose the alive flag is cleared first, then playback is stopped and the viewer removed.
 */
#include "app/screens/video_player/live_players/web_live_players.h"

#include "app/config/edition_settings.h"
#include "app/firebase/firebase_helper.h"
#include "app/helpers/screen_metrics.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/video_player/hosted_page.h"
#include "app/storage/local_repo.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/live/live_class_views.h"
#include "app/ui/video_player/watermark.h"
#include "engine/core/timer.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"
#include "platform/http/url.h"

using namespace engine;
using namespace std::chrono_literals;

namespace app {

namespace {

// Turns a missing value into the literal text "null" instead of dropping it, so the joined address
// and the cookie keep a visible part for it.
std::string orNull(const std::optional<std::string>& value) { return value.value_or("null"); }

// Judged from the current size on each call, not stored, so the answer follows a resized window.
bool isTablet(BuildContext& context) {
  const Size size = MediaQuery::of(context).size;
  return screenTypeFor({size.width, size.height}) == ScreenType::tablet;
}
// Strictly wider than high: 800 by 600 is landscape, while 600 by 600 counts as portrait.
bool isLandscape(BuildContext& context) {
  const Size size = MediaQuery::of(context).size;
  return size.width > size.height;
}

// The configuration's player Referer, else the edition's default player address.
Future<std::map<std::string, std::string>> refererHeaders() {
  storage::LocalRepo repo;
  const auto configuration = co_await repo.getConfiguration();
  std::string referer = EditionSettings::current().defaultPlayerReferer;
  // The configuration pointer is tested before its field, as nothing may be stored yet. A value
  // that is present but blank still replaces the default.
  if (configuration && configuration->basicRemoteConfig.PLAYER_REFERAL_CODE) referer = *configuration->basicRemoteConfig.PLAYER_REFERAL_CODE;
  co_return std::map<std::string, std::string>{{"Referer", referer}};
}

// Opaque, so that the half-loaded page does not show through. The callers push it after the page
// and the button, which puts it above both.
ViewRef loadingCover() {
  return Positioned::fill(Container({.color = Colors::white, .child = Center({.child = CircularProgressIndicator()})}));
}

// The flag changes only the icon and its spoken label; the key is the same in both modes. The
// result is a Positioned and must be a direct child of a Stack.
ViewRef fullScreenButton(bool exit, double margin, std::function<void()> onTap) {
  return Positioned({.top = margin, .right = margin,
                     .child = GestureDetector({.key = ValueKey<std::string>("live-full-screen"),
                                               .onTap = std::move(onTap),
                                               .child = Container({.padding = EdgeInsets::all(4),
                                                                   .decoration = BoxDecoration{.color = Colors::grey, .shape = BoxShape::circle},
                                                                   .child = Icon(IconData{0, "MaterialIcons", exit ? "fullscreen_exit" : "fullscreen"},
                                                                                 {.color = Colors::white,
                                                                                  .semanticLabel = exit ? "Exit full screen" : "Full screen"})})})});
}

// What both web players share: the viewer mark for as long as the screen lives, the page's
// loading flag and the full-screen flag.
class WebLivePlayerState {
 protected:
  // To be called from initState, before the first build: it sets the chat flag that build reads
  // and saves the schedule that stop needs.
  void start(const std::string& recordingSchedule) {
    recordingSchedule_ = recordingSchedule;
    enableChat = !recordingSchedule.empty();
    databaseManager.addLiveUser(recordingSchedule);
  }
  // Stops playback with the blank page before the view goes.
  void stop() {
    if (_webViewController) _webViewController->loadUrl("about:blank");
    _webViewController.reset();
    // Uses the value saved by start, so the mark removed is the one that was added.
    databaseManager.removeLiveUser(recordingSchedule_);
  }
  ViewRef webPage(const std::string& address, std::map<std::string, std::string> headers, std::vector<WebCookie> cookies,
                  std::function<void()> onFinished) {
    // The page may start media without a tap. The controller arrives by callback once the web view
    // exists and is kept so that stop can load the blank page; until then it is empty, which is
    // why stop tests it.
    return std::make_shared<WebView>(address, WebViewOptions{.cookies = std::move(cookies),
                                                             .headers = std::move(headers),
                                                             .mediaPlaybackRequiresUserGesture = false,
                                                             .onPageFinished = [onFinished](const std::string&) { onFinished(); },
                                                             .onWebViewCreated = [this](std::shared_ptr<WebViewController> c) {
                                                               _webViewController = std::move(c);
                                                             }});
  }
  // The lower area shared by both screens. Chat takes the remaining height through Expanded, so
  // the panel itself needs a bounded height; its callers wrap it in Expanded for that.
  ViewRef panel(const models::LiveVideoPlayerModel& model, bool withCallView) {
    Views column{std::make_shared<LiveBadge>(), liveTitleRow(model.title, model.recordingSchedule)};
    if (withCallView) column.push_back(std::make_shared<HandRaiseCallWidget>(model.recordingSchedule));
    if (enableChat) column.push_back(Expanded({.child = std::make_shared<LiveChats>(LiveChatsOptions{.liveVideoPlayerModel = model})}));
    return Container({.color = Colors::white,
                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)})});
  }

  FirebaseHelper databaseManager;
  bool enableChat = false;
  std::shared_ptr<WebViewController> _webViewController;
  // Starts true and is cleared when the page reports that it has finished; nothing sets it back,
  // so a later navigation does not bring the cover back.
  bool loading = true;
  bool isFullScreen = false;
  // Empty until the headers are known. Both are set in one setState, so no build sees the address
  // without its Referer.
  std::string address_;
  std::map<std::string, std::string> headers_;

 private:
  std::string recordingSchedule_;
};

class QuorvelLivePlayerState final : public State<QuorvelLivePlayer>, WebLivePlayerState {
 public:
  void initState() override {
    start(view().model.recordingSchedule);
    _setUrl();
  }
  void dispose() override {
    // The timer's callback calls setState on this state, so it is cancelled before anything is
    // torn down.
    controlsTimer_.cancel();
    *alive_ = false;
    stop();
  }

  ViewRef build(BuildContext& context) override {
    const bool tablet = isTablet(context);
    // Landscape forces full screen on every build. A tablet in portrait has it cleared again,
    // while a phone in portrait keeps what the button chose. The flag must be settled here, before
    // the lines below read it.
    if (isLandscape(context))
      isFullScreen = true;
    else if (tablet)
      isFullScreen = false;
    const bool landscapeMode = _inLandscapeMode(context);
    Views column;
    if (!isLandscape(context)) column.push_back(commonAppBar());
    column.push_back(_buildPlayer(context, tablet, landscapeMode));
    // Only outside landscape mode is there room below the player; in that mode the chat moves into
    // the player's layers instead.
    if (!landscapeMode) column.push_back(Expanded({.child = panel(view().model, true)}));
    return Scaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}),
                     .backgroundColor = Colors::black});
  }

 private:
  void _setUrl() {
    // Lets the request run once per state, so a second call cannot load the page again.
    if (requested_) return;
    requested_ = true;
    auto alive = alive_;
    refererHeaders().then([this, alive](std::map<std::string, std::string> headers) {
      // Tested before any use of this, since the headers may arrive after dispose. The flag is
      // shared with the callback and outlives the state.
      if (!*alive) return;
      setState([&] {
        headers_ = std::move(headers);
        address_ = QuorvelLivePlayer::pageAddress(view().model);
      });
    });
  }
  // A tablet counts as landscape by flag or by orientation, a phone by the flag alone.
  bool _inLandscapeMode(BuildContext& context) { return isTablet(context) ? isFullScreen || isLandscape(context) : isFullScreen; }
  void handleVideoControlsVisibility() {
    setState([this] { controlsVisible = true; });
    // Hides the button again after 5 s. The tap layer that calls this is built only while the
    // controls are hidden, so taps during those seconds do not restart the countdown.
    controlsTimer_ = Timer::oneShot(5s, [this] { setState([this] { controlsVisible = false; }); });
  }
  void _enterFullScreen(BuildContext& context) {
    // On a tablet full screen follows the orientation: build would clear a flag set here in
    // portrait, so the viewer is asked to turn the device instead.
    if (isTablet(context)) {
      UIHelper::showMessage(context, "Kindly rotate your device to landscape mode to enable fullscreen");
      return;
    }
    setState([this] { isFullScreen = true; });
  }
  void _exitFullScreen(BuildContext& context) {
    // The counterpart for leaving: in landscape build would set a tablet's flag again at once,
    // hence the message and the early return.
    if (isTablet(context) && isLandscape(context)) {
      UIHelper::showMessage(context, "Kindly rotate your device to portrait mode to exit fullscreen");
      return;
    }
    setState([this] { isFullScreen = false; });
  }

  ViewRef _buildPlayer(BuildContext& context, bool tablet, bool landscapeMode) {
    // The page is the bottom layer and gets whatever address is known so far. Its finished
    // callback removes the loading cover.
    Views layers{Positioned::fill(webPage(address_, headers_, {QuorvelLivePlayer::pageCookie(view().model)},
                                          [this] { setState([this] { loading = false; }); }))};
    // While the controls are hidden, a transparent layer covers the page and takes the tap that
    // brings up the button. Once the button shows, that layer is gone and taps can reach the page.
    if (!controlsVisible)
      layers.push_back(Positioned::fill(GestureDetector({.key = ValueKey<std::string>("live-page-tap"),
                                                         .onTap = [this] { handleVideoControlsVisibility(); },
                                                         .child = Container({.color = Colors::transparent})})));
    else
      layers.push_back(fullScreenButton(landscapeMode, tablet ? 18 : 8, [this, &context, landscapeMode] {
        if (landscapeMode)
          _exitFullScreen(context);
        else
          _enterFullScreen(context);
      }));
    if (loading) layers.push_back(loadingCover());
    layers.push_back(std::make_shared<Watermark>(false));
    // The chat's overlay spans the whole player (its button sits in a corner), and the top layer
    // takes every click in its area: the poll goes over it, so that its answers stay clickable.
    if (landscapeMode && enableChat)
      layers.push_back(std::make_shared<LiveChats>(LiveChatsOptions{.liveVideoPlayerModel = view().model, .showOnPlayer = true}));
    if (isFullScreen)
      layers.push_back(Positioned({.left = 0, .right = 0, .bottom = 20,
                                   .child = Center({.child = std::make_shared<Poll>(view().model.recordingSchedule, true)})}));
    // A phone in full screen uses 2:1, otherwise 16:9 applies: at 800 wide that is 400 high
    // against 450.
    const double ratio = isFullScreen && !tablet ? 2.0 : 16.0 / 9.0;
    auto area = AspectRatio({.aspectRatio = ratio, .child = Stack({.children = std::move(layers)})});
    // Expanded works only as a direct child of the Column in build, so it has to be the outermost
    // widget returned here.
    if (isFullScreen) return Expanded({.child = Container({.color = Colors::black, .child = Center({.child = area})})});
    return Container({.color = Colors::white, .child = area});
  }

  bool requested_ = false;
  bool controlsVisible = false;
  Timer controlsTimer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Follows the same start, load and stop steps as the other player, but sends no cookie, keeps its
// full-screen button visible all the time and has neither tap layer nor timer.
class NewLivePlayerState final : public State<NewLivePlayer>, WebLivePlayerState {
 public:
  void initState() override {
    start(view().model.recordingSchedule);
    auto alive = alive_;
    refererHeaders().then([this, alive](std::map<std::string, std::string> headers) {
      if (!*alive) return;
      // Headers and address change together, so the embed page is not requested without its
      // Referer.
      setState([&] {
        headers_ = std::move(headers);
        address_ = NewLivePlayer::embedAddress(view().model.url);
      });
    });
  }
  void dispose() override {
    *alive_ = false;
    stop();
  }

  ViewRef build(BuildContext& context) override {
    const bool tablet = isTablet(context);
    if (isLandscape(context))
      isFullScreen = true;
    else if (tablet)
      isFullScreen = false;
    Views layers{Positioned::fill(webPage(address_, headers_, {}, [this] { setState([this] { loading = false; }); })),
                 fullScreenButton(isFullScreen, 8, [this, &context] {
                   // A tablet's mode comes from its orientation alone, so the button only explains
                   // which way to turn it and leaves the flag as it is.
                   if (isTablet(context)) {
                     UIHelper::showMessage(context, isLandscape(context) ? "Kindly rotate your device to portrait mode to exit fullscreen"
                                                                         : "Kindly rotate your device to landscape mode to enable fullscreen");
                     return;
                   }
                   setState([this, &context] { isFullScreen = !isLandscape(context) && !isFullScreen; });
                 })};
    if (loading) layers.push_back(loadingCover());
    layers.push_back(std::make_shared<Watermark>(false));
    if (isFullScreen && enableChat)
      layers.push_back(std::make_shared<LiveChats>(LiveChatsOptions{.liveVideoPlayerModel = view().model, .showOnPlayer = true}));
    ViewRef player = AspectRatio({.aspectRatio = isFullScreen && !tablet ? 2.0 : 16.0 / 9.0,
                                  .child = Stack({.children = std::move(layers)})});
    Views column;
    if (!isFullScreen) column.push_back(commonAppBar());
    // Full screen gives the player the whole height on black; otherwise it keeps its natural
    // height and the panel, without the hand-raise view, fills the rest.
    if (isFullScreen) {
      column.push_back(Expanded({.child = Container({.color = Colors::black, .child = Center({.child = player})})}));
    } else {
      column.push_back(player);
      column.push_back(Expanded({.child = panel(view().model, false)}));
    }
    return Scaffold({.body = SafeArea({.child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                        .children = std::move(column)})})});
  }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::string QuorvelLivePlayer::pageAddress(const models::LiveVideoPlayerModel& model) {
  // With "page?t=" and "abc" the result is "page?t=abc", so the stored address must already end
  // where the token belongs. If both are missing it reads "nullnull".
  return orNull(model.videoPlayerUrl) + orNull(model.videoPlayerToken);
}

WebCookie QuorvelLivePlayer::pageCookie(const models::LiveVideoPlayerModel& model) {
  // Built from the same videoPlayerUrl as the page address but without the token, so the two must
  // stay in step for the cookie to match the page.
  return hostedPageCookie(orNull(model.videoPlayerUrl), orNull(model.cookieKey), orNull(model.cookieValue));
}

std::string NewLivePlayer::embedAddress(const std::string& streamUrl) {
  // The stream address is encoded so that its own "?" and "&" stay inside the url value;
  // unencoded, "a?b=1&c=2" would end at "&" and c would become a parameter of the embed page. The
  // host is joined directly to "embed", so it has to bring its own trailing slash.
  return EditionSettings::current().streamEmbedHost + "embed?url=" + platform::percentEncode(streamUrl) + "&disable_ios=1";
}

std::unique_ptr<StateBase> QuorvelLivePlayer::createState() const { return std::make_unique<QuorvelLivePlayerState>(); }
std::unique_ptr<StateBase> NewLivePlayer::createState() const { return std::make_unique<NewLivePlayerState>(); }

}  // namespace app
