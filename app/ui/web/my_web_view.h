#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/platform_views.h"

namespace app {

struct MyWebViewOptions {
  bool showAppBar = true;
  // The page is inset by this much at left and right.
  double horizontalPadding = 0;
};

// Any web page inside the app, with the players' Referer: the page frame, the page, and the
// loading view over it while a page loads.
class MyWebView final : public engine::StatefulView, public MyWebViewOptions {
 public:
  // An empty address shows an empty page.
  explicit MyWebView(std::string url, MyWebViewOptions options = {}) : MyWebViewOptions(options), url(std::move(url)) {}
  std::string url;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class MyWebViewState final : public engine::State<MyWebView> {
 public:
  // A new map each time: the Referer for players and pages, and the edition's headers for
  // opened links.
  static std::map<std::string, std::string> _getHeaders();
  // The origins whose camera and microphone requests are granted: the edition's own addresses
  // and the address this screen was opened on (a class's meeting page, say). Pages reached from
  // there on other origins are refused.
  static std::vector<std::string> permissionOriginsFor(const std::string& url);

  void dispose() override;
  engine::ViewRef build(engine::BuildContext& context) override;

  engine::ValueNotifier<bool> loading{false};

 private:
  engine::WebNavigationDecision navigate(const engine::WebNavigationRequest& request);

  std::shared_ptr<engine::WebViewController> controller_;
};

}  // namespace app
