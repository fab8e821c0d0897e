#pragma once

// The Qt backend's web view: a QWebEngineView per WebView element, made once and then brought in
// line with each new WebView in place.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "engine/qt/native_view_host.h"
#include "engine/widgets/platform_views.h"

class QUrl;
class QWebEngineView;

namespace engine {

struct RenderNode;
class WebRequestHeaders;

class WebViewHost final : public NativeView {
 public:
  WebViewHost();
  ~WebViewHost() override;
  WebViewHost(const WebViewHost&) = delete;
  WebViewHost& operator=(const WebViewHost&) = delete;

  QWidget* widget() override;
  // Takes the view's options; loads again only when the address or the page's HTML changed.
  void update(const WebView& view);
  std::shared_ptr<WebViewController> controller() const { return controller_; }

  // The page's side, for its navigation and pop-up hooks.
  WebNavigationDecision decide(const WebNavigationRequest& request) const;
  void openFromPopup(const QUrl& url);
  void consoleMessage(const std::string& message) const;

 private:
  class Page;
  class Controller;
  class InputWatch;

  void load(const std::string& url, const std::map<std::string, std::string>& headers);
  void show(const std::string& html, const std::string& baseUrl);
  // The channels answer the origin of the app's last load (or where its redirects led) while
  // the main frame is there.
  void loadedByApp(const QUrl& address);
  void followed(const QUrl& url, bool redirect);
  bool channelsReachable() const;
  void applySettings();
  void applyScripts();
  void connectPage();
  // Runs `task` from the Qt loop, never once the view has gone.
  void later(std::function<void()> task) const;

  WebViewOptions options_;
  std::string shownUrl_;
  std::optional<std::string> shownHtml_;
  std::vector<std::string> channelNames_;
  QString channelKey_;
  QString channelOrigin_;
  bool followingLoad_ = false;
  std::vector<WebUserScript> scripts_;
  bool scriptsApplied_ = false;
  std::vector<WebCookie> cookiesSet_;
  QWebEngineView* view_ = nullptr;
  Page* page_ = nullptr;
  InputWatch* input_ = nullptr;
  WebRequestHeaders* headers_ = nullptr;
  std::shared_ptr<WebViewHost*> self_;
  std::shared_ptr<WebViewController> controller_;
};

// The renderer's part: on the element's first frame the node's web view is made (and its
// controller handed to the app), on later ones it is updated. `syncWebView` loads the web
// view's module on first use and calls `makeOrUpdateWebView` there.
void syncWebView(RenderNode& node, const WebView& view);
void makeOrUpdateWebView(RenderNode& node, const WebView& view);

}  // namespace engine
