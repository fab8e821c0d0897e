/*
 * Shows the webinar page in a web view and closes the screen when that page says the session is
 * over. A script injected at document start picks the known messages from the page's window and
 * posts them through a JavaScript channel to onPageMessage(). That method accepts them only while
 * the page on show has the same origin as the address first opened, acts on the first one, shows
 * its text and pops the screen. A white loading overlay covers the page until shortly after its
 * first load.
 */
#include "app/screens/webinar/webinar.h"

#include "app/helpers/logging.h"
#include "app/helpers/screen_metrics.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/web_origin.h"
#include "app/models/json.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/core/timer.h"
#include "engine/nav/navigator.h"
#include "engine/views/change_notifier.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/platform_views.h"

using namespace engine;

namespace app {

// The data is posted as a list of one, so {"type":"webinar-ended"} arrives as
// [{"type":"webinar-ended"}], the form onPageMessage() unpacks.
const char* const kWebinarPageScript = R"JS((function () {
  var types = ["webinar-ended", "webinar-user-left", "webinar-user-kicked", "webinar-tab-duplicate"];
  window.addEventListener("message", function (event) {
    if (event.origin !== window.location.origin) return;
    var data = event.data;
    if (!data || typeof data !== "object" || types.indexOf(data.type) < 0) return;
    if (window.webinarMessage) window.webinarMessage.postMessage(JSON.stringify([data]));
  });
})();)JS";

// These names must match the script's list; "webinar-ended" has no line of its own and falls
// through to the last text.
std::string webinarMessageText(const std::string& type) {
  if (type == "webinar-user-left") return "You have left the webinar.";
  if (type == "webinar-user-kicked") return "You have been removed from the webinar.";
  if (type == "webinar-tab-duplicate") return "This webinar is already open in another tab.";
  return "The live session has ended.";
}

namespace {

// The script looks for window.webinarMessage and posts nothing when it is absent, so a rename here
// alone would silently stop the messages.
constexpr const char* kHandler = "webinarMessage";

class WebinarState final : public State<Webinar> {
 public:
  // Taken once from the opening address and kept as the origin that later pages are compared with.
  void initState() override { playerOrigin_ = webOriginOf(view().url); }

  void dispose() override {
    overlayTimer_.cancel();
    State::dispose();
  }

  ViewRef build(BuildContext&) override {
    std::vector<std::string> origins;
    if (playerOrigin_) origins.push_back(*playerOrigin_);
    ViewRef page = std::make_shared<WebView>(
        view().url,
        WebViewOptions{.mediaPlaybackRequiresUserGesture = false,
                       // Only the player's own origin gets the camera, microphone and the like.
                       .permissionOrigins = std::move(origins),
                       // The address carries the student's token: it is never logged.
                       .onPageStarted = guarded([this](const std::string& url) {
                         // Follows each page start, so after a move to another origin
                         // onPageMessage() drops what that page sends.
                         pageOrigin_ = webOriginOf(url);
                         dLog("Webinar page started loading");
                       }),
                       .onPageFinished = guarded([this](const std::string&) { pageFinished(); }),
                       .onConsoleMessage = [](const std::string& message) { dLog("Console Message: " + message); },
                       .onFullScreenChanged = [](bool on) { (on ? UIHelper::enterFullScreen() : UIHelper::exitFullScreen()).ignore(); },
                       .javaScriptChannels = {{kHandler, guarded([this](const std::string& message) { onPageMessage(message); })}},
                       .userScripts = {WebUserScript{.source = kWebinarPageScript, .injectAt = WebScriptInjection::documentStart}}});
    // Only the overlay listens to loading_, so hiding it does not rebuild the web view beneath.
    return CustomScaffold(
        {.body = Stack({.children = {Positioned::fill(page),
                                     ValueListenableBuilder<bool>(loading_, [](BuildContext&, const bool& shown) -> ViewRef {
                                       if (!shown) return SizedBox::shrink();
                                       return Positioned::fill(Container({.color = Colors::white, .child = std::make_shared<Loading>()}));
                                     })}}),
         .backgroundColor = Colors::white});
  }

 private:
  // The overlay goes 3 s after the first finished load and never comes back.
  void pageFinished() {
    // A second load during the wait does not restart it: loads finished at 0 s and 2 s still
    // uncover the page at 3 s.
    if (overlayTimer_.isActive() || !loading_.value()) return;
    overlayTimer_ = Timer::oneShot(std::chrono::seconds(3), guarded([this] { loading_.setValue(false); }));
  }

  void onPageMessage(const std::string& message) {
    dLog("Webinar message received: " + message);
    // A page that has gone elsewhere than the player cannot close the screen.
    if (!playerOrigin_ || pageOrigin_ != playerOrigin_) return;
    // Checked after the origin, so a message from a foreign page does not use up the one that
    // counts.
    if (_messageHandled) return;
    // Set before anything is shown, so "webinar-user-left" followed by "webinar-ended" gives one
    // text and one pop, not a second pop of the screen below.
    _messageHandled = true;
    std::string type;
    // Text that is not a list starting with an object leaves the type empty; the screen still
    // closes, with the general ending text.
    if (auto arguments = models::decodeJson(message); arguments && arguments->is_array() && !arguments->empty() &&
                                                      (*arguments)[0].is_object())
      type = models::readText((*arguments)[0], "type").value_or("");
    if (!mounted()) return;
    UIHelper::exitFullScreen().ignore();
    // Shown before the pop, while this context still belongs to a mounted screen.
    UIHelper::showMessage(context(), webinarMessageText(type));
    NavigatorState& navigator = Navigator::of(context());
    if (navigator.canPop()) navigator.pop();
  }

  ValueNotifier<bool> loading_{true};
  bool _messageHandled = false;
  // pageOrigin_ is unset until the first page start, and a message arriving before that is
  // dropped.
  std::optional<std::string> playerOrigin_, pageOrigin_;
  Timer overlayTimer_;
};

}  // namespace

std::unique_ptr<StateBase> Webinar::createState() const { return std::make_unique<WebinarState>(); }

}  // namespace app
