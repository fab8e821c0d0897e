/*
 * Shows a meeting's join page in a web view and holds the wake lock and full screen for as long as
 * the screen is open. Opening starts three things side by side: reading the stored user name,
 * taking the wake lock and entering full screen. The page address needs the name, so a loading
 * view stands in until that read ends. Both the back action and dispose go through leave(), which
 * undoes the wake lock and full screen once.
 */
#include "app/screens/zoom/zoom_web_view_screen.h"

#include "app/config/edition_settings.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/screen_metrics.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_views.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/widgets/layout.h"
#include "platform/http/url.h"
#include "platform/wakelock/wake_lock.h"

using namespace engine;

namespace app {

std::string meetingJoinPageUrl(const std::string& meetingNumber, const std::string& password, const std::string& userName) {
  const std::string base = EditionSettings::isInstalled() ? EditionSettings::current().meetingJoinPageUrl : "";
  return platform::appendQuery(base, {{"meetingNumber", meetingNumber}, {"password", password}, {"userName", trimmed(userName)}});
}

namespace {

// Enable and disable must pass the same holder name, so that the release matches the request.
constexpr const char* kHolder = "meeting";

class ZoomWebViewScreenState final : public State<ZoomWebViewScreen> {
 public:
  void initState() override {
    _initializeZoomUrl();
    _enableWakelock();
    UIHelper::enterFullScreen().ignore();
  }

  void dispose() override {
    leave();
    State::dispose();
  }

  ViewRef build(BuildContext&) override {
    ViewRef body = zoomUrl_ ? ViewRef(std::make_shared<MyWebView>(*zoomUrl_, MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0}))
                            : ViewRef(Container({.color = Colors::white, .child = std::make_shared<Loading>()}));
    return WillPopScope({.onWillPop = popHook(), .child = std::move(body)});
  }

 private:
  // Leaving by the back action ends the wake lock and full screen at once, before the route goes.
  std::function<Future<bool>()> popHook() {
    // The hook captures a lifetime token beside `this` and touches the state only while the token
    // is alive. It answers true either way, so the route is never held back.
    return [this, alive = lifetime.token()]() -> Future<bool> {
      if (!alive.expired()) leave();
      return Future<bool>::ready(true);
    };
  }

  void _initializeZoomUrl() {
    // A failed read of the name still opens the meeting, with an empty userName, instead of
    // leaving the loading view up for good.
    storage::LocalRepo().getUserName().then(guarded([this](std::string name) {
      setState([&] { zoomUrl_ = meetingJoinPageUrl(view().meetingNumber, view().password, name); });
    }), guarded([this](std::exception_ptr) { setState([&] { zoomUrl_ = meetingJoinPageUrl(view().meetingNumber, view().password, ""); }); }));
  }

  static void _enableWakelock() {
    if (auto lock = platform::installedWakeLock())
      lock->enable(kHolder).then([] {}, [](std::exception_ptr error) { dLog("Failed to enable wakelock: " + errorText(error)); });
  }

  static void _disableWakelock() {
    if (auto lock = platform::installedWakeLock())
      lock->disable(kHolder).then([] {}, [](std::exception_ptr error) { dLog("Failed to disable wakelock: " + errorText(error)); });
  }

  void leave() {
    // After a back action dispose() calls this again; the flag makes that second call do nothing.
    if (left_) return;
    left_ = true;
    _disableWakelock();
    UIHelper::exitFullScreen().ignore();
  }

  std::optional<std::string> zoomUrl_;
  bool left_ = false;
};

}  // namespace

std::unique_ptr<StateBase> ZoomWebViewScreen::createState() const { return std::make_unique<ZoomWebViewScreenState>(); }

}  // namespace app
