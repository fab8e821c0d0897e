/*
 * Shows a web page with extra request headers and covers it with a loading view while it loads.
 * The build gives the web view its headers, permitted origins and callbacks; the view then hands
 * back a controller, which navigation handling uses to load tapped links again. Page start and
 * finish reach the loading view through one shared notifier.
 */
#include "app/ui/web/my_web_view.h"

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/web_origin.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

std::unique_ptr<StateBase> MyWebView::createState() const { return std::make_unique<MyWebViewState>(); }

std::map<std::string, std::string> MyWebViewState::_getHeaders() {
  std::map<std::string, std::string> headers = DefaultConfig::getRefererHeader();
  // Copied second, so the edition's value wins over a default of the same name. The map compares
  // names exactly, case included.
  if (const auto& extra = FlavorConfig::instance().customRequestHeaderForOpeningLinks)
    for (const auto& [name, value] : *extra) headers[name] = value;
  return headers;
}

std::vector<std::string> MyWebViewState::permissionOriginsFor(const std::string& url) {
  const auto& config = FlavorConfig::instance();
  std::vector<std::string> origins;
  // An address without a web origin is skipped and a repeated origin is kept once, in order of
  // first appearance. If the three configured addresses share one origin and `url` has another,
  // the list holds two entries.
  for (const std::string* address : {&config.baseUrl, &config.websiteDomainUrl, &config.termsAndConditionsLink, &url})
    if (auto origin = webOriginOf(*address); origin && std::find(origins.begin(), origins.end(), *origin) == origins.end())
      origins.push_back(*origin);
  return origins;
}

void MyWebViewState::dispose() {
  // After this, a late navigation request finds no controller and is simply allowed.
  controller_.reset();
  State::dispose();
}

WebNavigationDecision MyWebViewState::navigate(const WebNavigationRequest& request) {
  // Subframe loads, other kinds of navigation and empty addresses pass through unchanged. So does
  // a tap that comes before the controller exists: cancelling it would lose the page, since
  // nothing could load it again.
  if (request.kind != WebNavigationKind::linkTapped || !request.mainFrame || request.url.empty() || !controller_)
    return WebNavigationDecision::allow;
  // A tapped web link is loaded again by the view itself, so that its page gets the headers too;
  // any other address goes to the desktop only through the launcher's rules.
  if (webOriginOf(request.url))
    controller_->loadUrl(request.url, _getHeaders());
  else if (mounted())
    UIHelper::openLinks(request.url, UIHelper::messageSinkFor(context())).detach();
  // Cancelled because the address has already been handed on above; allowing it too would open the
  // link a second time, without the headers.
  return WebNavigationDecision::cancel;
}

ViewRef MyWebViewState::build(BuildContext&) {
  const std::string& url = view().url;
  auto alive = lifetime.token();
  ViewRef page = std::make_shared<WebView>(
      url, WebViewOptions{.headers = _getHeaders(),
                          .mediaPlaybackRequiresUserGesture = false,
                          .permissionOrigins = permissionOriginsFor(url),
                          .onNavigation = [this, alive](const WebNavigationRequest& request) {
                            // This callback has to return a decision, so it tests the token
                            // itself. Once the state is gone `this` dangles, and the answer is
                            // given without touching it.
                            return alive.expired() ? WebNavigationDecision::allow : navigate(request);
                          },
                          .onPageStarted = guarded([this](const std::string&) { loading.setValue(true); }),
                          .onPageFinished = guarded([this](const std::string&) { loading.setValue(false); }),
                          .onWebViewCreated = guarded([this](std::shared_ptr<WebViewController> made) { controller_ = std::move(made); })});
  const double inset = view().horizontalPadding;
  return CustomScaffold(
      {.body = Stack({.children = {Positioned::fill(Padding({.padding = EdgeInsets::symmetric(inset, 0), .child = page})),
                                   ValueListenableBuilder<bool>(loading, [](BuildContext&, const bool& shown) -> ViewRef {
                                     // Only this child listens to `loading`, so a page's start and
                                     // finish swap the overlay without a setState, which would run
                                     // the whole build again with a new web view description.
                                     return shown ? std::make_shared<Loading>() : ViewRef(SizedBox::shrink());
                                   })}}),
       .showAppBar = view().showAppBar,
       .showDrawer = false,
       .useSafeArea = true,
       .backgroundColor = Colors::white});
}

}  // namespace app
