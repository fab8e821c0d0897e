#include "app/api/recaptcha_check.h"

#include <chrono>
#include <memory>

#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "engine/core/timer.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

namespace app {

namespace {

constexpr auto kBotCheckLimit = std::chrono::seconds(15);
constexpr const char* kHandler = "receiveReCaptcha";

// Hands each message of the page's own origin to the handler, as the list of its arguments.
constexpr const char* kListenScript = R"(window.addEventListener("message", function (event) {
  if (event.origin !== window.location.origin) return;
  window.receiveReCaptcha.postMessage(JSON.stringify([event.data]));
});)";

std::string originOf(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const auto path = url.find('/', scheme + 3);
  return path == std::string::npos ? url : url.substr(0, path);
}

// One check: the completer, its timer and the dialog's route, shared by the page's callbacks.
struct BotCheck {
  engine::Completer<std::optional<std::string>> result;
  engine::Timer timeout;
  std::shared_ptr<engine::Route> route;

  void finish(std::optional<std::string> token) {
    if (result.isCompleted()) return;
    timeout.cancel();
    result.complete(std::move(token));
    close();
  }

  // Closes the dialog wherever it is in the stack, also when the asking screen has gone: an
  // invisible dialog that takes every tap must never stay behind.
  void close() {
    if (route) UIHelper::closeRoute(*route);
  }

  // The handler's arguments as the page sent them: a list whose first element is a map.
  void receive(const std::string& message) {
    auto arguments = models::decodeJson(message);
    if (!arguments || !arguments->is_array() || arguments->empty() || !(*arguments)[0].is_object()) return;
    finish(models::readText((*arguments)[0], "token"));
  }
};

}  // namespace

std::string reCaptchaPageUrl() { return originOf(FlavorConfig::instance().baseUrl) + "/verify/recaptcha"; }

engine::Future<std::optional<std::string>> getReCaptchaValue(engine::BuildContext& context) {
  auto check = std::make_shared<BotCheck>();
  const std::string page = reCaptchaPageUrl();
  const std::string origin = originOf(page);
  std::weak_ptr<BotCheck> weak = check;

  engine::WebViewOptions options{
      .transparentBackground = true,
      // The page may only lead to its own origin: nothing else is to be loaded invisibly.
      .onNavigation = [origin](const engine::WebNavigationRequest& request) {
        return originOf(request.url) == origin || !request.mainFrame ? engine::WebNavigationDecision::allow
                                                                     : engine::WebNavigationDecision::cancel;
      },
      .javaScriptChannels = {{kHandler, [weak](const std::string& message) {
                                if (auto alive = weak.lock()) alive->receive(message);
                              }}},
      .userScripts = {engine::WebUserScript{.source = kListenScript, .injectAt = engine::WebScriptInjection::documentEnd}},
  };
  engine::ViewRef dialogView = engine::SizedBox({.width = 0, .height = 0, .child = std::make_shared<engine::WebView>(page, std::move(options))});
  auto route = std::make_shared<engine::DialogRoute>(engine::DialogRoute::Options{
      .builder = [dialogView](engine::BuildContext&) { return dialogView; },
      .barrierDismissible = false,
      .barrierColor = 0x00000000,
  });
  check->route = route;
  if (auto* navigator = engine::Navigator::maybeOf(context, true)) navigator->push(route).ignore();

  check->timeout = engine::Timer::oneShot(kBotCheckLimit, [weak] {
    if (auto alive = weak.lock()) alive->finish(std::nullopt);
  });
  // The check lives until its answer: the completer's future holds it through this coroutine.
  auto token = co_await check->result.future();
  check->timeout.cancel();
  co_return token;
}

}  // namespace app
