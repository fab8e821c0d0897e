#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/encodable_value.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

struct PlatformViewOptions {
  Key key{};
  EncodableValue creationParams{};
  // Called with the id the host gave the native view, once it exists.
  std::function<void(int viewId)> onPlatformViewCreated{};
};

// A native view of the host, made by the factory registered under `viewType` with the
// creation parameters (encoded with the standard codec), placed where the layout puts it.
class PlatformView final : public PrimitiveOf<PlatformViewOptions> {
 public:
  explicit PlatformView(std::string viewType, PlatformViewOptions options = {})
      : PrimitiveOf(std::move(options)), viewType(std::move(viewType)) {}
  std::string viewType;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("viewType", viewType); }
};

// What started a navigation of a web page.
enum class WebNavigationKind { linkTapped, loadedByApp, formSubmitted, backForward, reload, redirect, other };

struct WebNavigationRequest {
  std::string url;
  WebNavigationKind kind = WebNavigationKind::other;
  bool mainFrame = true;
};

enum class WebNavigationDecision { allow, cancel };

struct WebLoadError {
  std::string url;
  int code = 0;
  std::string description;
};

enum class WebScriptInjection { documentStart, documentEnd };

// Runs in the main frame only, in the page's own script world.
struct WebUserScript {
  std::string source;
  WebScriptInjection injectAt = WebScriptInjection::documentEnd;
  bool operator==(const WebUserScript&) const = default;
};

// Drives the page of one web view. The backend makes it once the native view exists and hands
// it to `onWebViewCreated`; calls made after the view has gone do nothing. Loads run after the
// call returns, so a navigation callback may use them.
class WebViewController {
 public:
  virtual ~WebViewController() = default;
  // `headers` go with this request alone (not with the page's own requests).
  virtual void loadUrl(std::string url, std::map<std::string, std::string> headers = {}) = 0;
  virtual void loadHtml(std::string html, std::string baseUrl = {}) = 0;
  virtual void runJavaScript(std::string script) = 0;
  // Runs the script and hands over its value as text (a number as written, a string as it is),
  // none when the script has no value or fails. Results come in the order the scripts were run.
  virtual void evaluateJavaScript(std::string script, std::function<void(std::optional<std::string>)> onResult) = 0;
  virtual void reload() = 0;
};

// One cookie for the pages of a web view, scoped to its domain and path.
struct WebCookie {
  std::string name, value, domain, path;
  bool operator==(const WebCookie&) const = default;
};

struct WebViewOptions {
  Key key{};
  // Put into the view's cookie store before its loads; a cookie is set once.
  std::vector<WebCookie> cookies{};
  // Shown instead of loading the address, which is then the page's base address.
  std::optional<std::string> html{};
  // Sent with the loads the view makes itself: the first one and each change of the address.
  std::map<std::string, std::string> headers{};
  bool javaScriptEnabled = true;
  bool transparentBackground = false;
  bool mediaPlaybackRequiresUserGesture = true;
  // Origins (scheme://host[:port]) whose requests for the camera, the microphone and the like
  // are granted, each for exactly what it asked; every other origin is refused. HTTP
  // authentication is always cancelled: the app has no credentials to give.
  std::vector<std::string> permissionOrigins{};
  // Decides each navigation; without it everything is allowed.
  std::function<WebNavigationDecision(const WebNavigationRequest&)> onNavigation{};
  std::function<void(const std::string& url)> onPageStarted{};
  // Also after a failed load: the page has stopped loading either way.
  std::function<void(const std::string& url)> onPageFinished{};
  std::function<void(int percent)> onProgress{};
  std::function<void(const WebLoadError& error)> onError{};
  std::function<void(const std::string& message)> onConsoleMessage{};
  // The page asks to enter (true) or leave (false) full screen; with a handler the request is
  // granted and the app follows it, without one pages cannot go full screen.
  std::function<void(bool fullScreen)> onFullScreenChanged{};
  // Named JavaScript channels: the page calls window.<name>.postMessage(text), the app receives
  // the text.
  std::map<std::string, std::function<void(const std::string& message)>> javaScriptChannels{};
  std::vector<WebUserScript> userScripts{};
  std::function<void(std::shared_ptr<WebViewController> controller)> onWebViewCreated{};
};

// An embedded web page.
class WebView final : public PrimitiveOf<WebViewOptions> {
 public:
  explicit WebView(std::string url, WebViewOptions options = {}) : PrimitiveOf(std::move(options)), url(std::move(url)) {}
  std::string url;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("url", url); }
};

struct PdfViewOptions {
  Key key{};
  int initialPage = 0;
  bool fromNetwork = false;
  std::map<std::string, std::string> headers{};
  std::function<void(int pages)> onLoaded{};
  std::function<void(int page)> onPageChanged{};
  std::function<void(const std::string& error)> onError{};
};

// A PDF document from a file (or an address).
class PdfView final : public PrimitiveOf<PdfViewOptions> {
 public:
  explicit PdfView(std::string source, PdfViewOptions options = {}) : PrimitiveOf(std::move(options)), source(std::move(source)) {}
  std::string source;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("source", source); }
};

}  // namespace engine
