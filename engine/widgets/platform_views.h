#pragma once

#include <functional>
#include <map>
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

struct WebViewOptions {
  Key key{};
  std::map<std::string, std::string> headers{};
  bool javaScriptEnabled = true;
  bool transparentBackground = false;
  // Return false to stop a navigation (links handed to the system instead).
  std::function<bool(const std::string& url)> onNavigation{};
  std::function<void(const std::string& url)> onPageStarted{};
  std::function<void(const std::string& url)> onPageFinished{};
  std::function<void(const std::string& error)> onError{};
  // Named JavaScript channels: the page posts messages, the app receives them.
  std::map<std::string, std::function<void(const std::string& message)>> javaScriptChannels{};
  std::vector<std::string> userScripts{};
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
