#include "app/ui/test_html/test_html_loader.h"

#include <charconv>
#include <optional>

#include "app/helpers/link_launcher.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/state_views.h"
#include "app/ui/test_html/html_height_cache.h"
#include "engine/core/timer.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

std::optional<double> positiveNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next != end || !(value > 0)) return std::nullopt;
  return value;
}

std::string katexBase() { return TestHtmlLoader::katexBaseUrl; }

class TestHtmlLoaderState final : public State<TestHtmlLoader> {
 public:
  void initState() override {
    cachedHeight = HtmlHeightCache::instance().getHeight(view().html);
    if (cachedHeight) {
      height = *cachedHeight;
      isLoaded = true;
    } else {
      fallbackTimer = Timer::oneShot(std::chrono::seconds(3), guarded([this] {
        if (isLoaded) return;
        setState([this] {
          height = 100;
          isLoaded = true;
        });
      }));
    }
    page_ = wrapHtml(view().html, view().backgroundColor, katexBase());
  }

  void dispose() override { fallbackTimer.cancel(); }

  ViewRef build(BuildContext&) override {
    const std::string base = katexBase();
    ViewRef web = WebView(base, {.html = page_,
                                 .javaScriptEnabled = true,
                                 .transparentBackground = true,
                                 // The page stays: a tapped link opens outside the app.
                                 .onNavigation = [this, base](const WebNavigationRequest& request) {
                                   if (request.kind == WebNavigationKind::loadedByApp || request.url == base || !request.mainFrame)
                                     return WebNavigationDecision::allow;
                                   if (mounted()) UIHelper::openLinks(request.url, UIHelper::messageSinkFor(this->context())).detach();
                                   return WebNavigationDecision::cancel;
                                 },
                                 .javaScriptChannels = {{"ResizeChannel", guarded([this](const std::string& message) { onHeight(message); })}}});
    Views layers{AnimatedContainer({.height = isLoaded ? height : 0.0,
                                    .animation = {.duration = std::chrono::milliseconds(300)},
                                    .child = web})};
    if (!isLoaded) layers.push_back(SizedBox({.height = 60, .child = Loading()}));
    return Stack({.children = std::move(layers)});
  }

 private:
  void onHeight(const std::string& message) {
    auto value = positiveNumber(message);
    if (!value) return;
    fallbackTimer.cancel();
    HtmlHeightCache::instance().setHeight(view().html, *value);
    if (!mounted() || value == cachedHeight) return;
    setState([&] {
      height = *value;
      isLoaded = true;
    });
  }

  double height = 60;
  bool isLoaded = false;
  std::optional<double> cachedHeight;
  Timer fallbackTimer;
  std::string page_;
};

}  // namespace

std::unique_ptr<StateBase> TestHtmlLoader::createState() const { return std::make_unique<TestHtmlLoaderState>(); }

std::string wrapHtml(const std::string& html, const std::string& backgroundColor, const std::string& katexBase) {
  return R"PAGE(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1.0">
<link rel="stylesheet" href=")PAGE" + katexBase + R"PAGE(katex.min.css">
<script src=")PAGE" + katexBase + R"PAGE(katex.min.js"></script>
<script src=")PAGE" + katexBase + R"PAGE(contrib/auto-render.js"></script>
<style>
html, body { margin: 0 !important; padding: 0 !important; background: )PAGE" + backgroundColor + R"PAGE( !important; }
.math-block { margin: 16px 0; }
</style>
</head>
<body>
)PAGE" + html + R"PAGE(
<script>
document.addEventListener("DOMContentLoaded", function () {
  if (window.renderMathInElement) {
    renderMathInElement(document.body, {
      delimiters: [
        {left: "$$", right: "$$", display: true},
        {left: "\\(", right: "\\)", display: false}
      ]
    });
  }
  var checks = 0;
  var timer = setInterval(function () {
    checks++;
    if (document.querySelector(".katex") || checks > 20) {
      clearInterval(timer);
      requestAnimationFrame(function () {
        var height = document.documentElement.scrollHeight || document.body.scrollHeight;
        if (window.ResizeChannel) ResizeChannel.postMessage(String(height));
      });
    }
  }, 100);
});
</script>
</body>
</html>
)PAGE";
}

}  // namespace app
