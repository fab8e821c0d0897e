/*
 * Shows an HTML text in an embedded web page whose height is known only after the page has drawn
 * its maths. The state looks for a remembered height, offers the KaTeX files to the page and wraps
 * the text in a full document. The page's script then posts its height over a channel, and the
 * state stores it and resizes the view. If no report comes, a timer reveals the page at a fixed
 * height; a later report still corrects it.
 */
#include "app/ui/test_html/test_html_loader.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "app/helpers/link_launcher.h"
#include "app/helpers/logging.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/state_views.h"
#include "app/ui/test_html/html_height_cache.h"
#include "engine/core/timer.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Accepts a message only if the whole of it is a number above zero: "120" gives 120, while
// "120px", "0" and an empty text give nullopt.
std::optional<double> positiveNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too.
  if (error != std::errc() || next != end || !(value > 0)) return std::nullopt;
  return value;
}

// Used both to register the files and to build their address, so the two can't drift apart.
constexpr const char* kAssetsName = "katex";

// Typesets the body and, once KaTeX has drawn (or after 2 s without it) and its fonts are in,
// posts the height.
constexpr const char* kPageScript = R"JS(document.addEventListener("DOMContentLoaded", function () {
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
      var report = function () {
        requestAnimationFrame(function () {
          var height = document.documentElement.scrollHeight || document.body.scrollHeight;
          if (window.ResizeChannel) ResizeChannel.postMessage(String(height));
        });
      };
      // KaTeX's fonts come a moment later than its script: measured before, the maths stands in
      // another font and the page would be cut.
      if (document.fonts && document.fonts.ready) document.fonts.ready.then(report); else report();
    }
  }, 100);
});
)JS";

class TestHtmlLoaderState final : public State<TestHtmlLoader> {
 public:
  void initState() override {
    cachedHeight = HtmlHeightCache::instance().getHeight(view().html);
    if (cachedHeight) {
      height = *cachedHeight;
      isLoaded = true;
    } else {
      // Three seconds is longer than the script's own limit of about two (21 checks, 100 ms
      // apart), so a page without maths can normally report before this steps in.
      fallbackTimer = Timer::oneShot(std::chrono::seconds(3), guarded([this] {
        if (isLoaded) return;
        setState([this] {
          height = 100;
          isLoaded = true;
        });
      }));
    }
    // The files are offered before build creates the web view that will ask for them.
    serveWebAssets(katexAssets(TestHtmlLoader::katexFolder));
    page_ = wrapHtml(view().html, view().backgroundColor, katexBaseUrl());
  }

  // The fallback would otherwise stay pending for up to three seconds after the view has gone.
  void dispose() override { fallbackTimer.cancel(); }

  ViewRef build(BuildContext&) override {
    ViewRef web = WebView(katexBaseUrl(), {.html = page_,
                                 .javaScriptEnabled = true,
                                 .transparentBackground = true,
                                 // The page stays: a link the student taps opens outside the app,
                                 // through the launcher's rules; nothing else leaves it.
                                 .onNavigation = [this](const WebNavigationRequest& request) {
                                   // Only the app's own load of the main frame goes ahead inside
                                   // the view. A tapped link is handed to the launcher and then
                                   // cancelled here as well, so the text stays on screen; frames
                                   // inside the page get no navigation.
                                   if (request.kind == WebNavigationKind::loadedByApp && request.mainFrame) return WebNavigationDecision::allow;
                                   if (request.kind == WebNavigationKind::linkTapped && request.mainFrame && mounted())
                                     UIHelper::openLinks(request.url, UIHelper::messageSinkFor(this->context())).detach();
                                   return WebNavigationDecision::cancel;
                                 },
                                 .onConsoleMessage = [](const std::string& message) { dLog("Console message: " + message); },
                                 .javaScriptChannels = {{"ResizeChannel", guarded([this](const std::string& message) { onHeight(message); })}}});
    // The web view is in the tree from the first build, at height 0 until something is known,
    // because it has to load in order to report. A remembered height is used from the first build
    // on.
    Views layers{AnimatedContainer({.height = isLoaded ? height : 0.0,
                                    .animation = {.duration = std::chrono::milliseconds(300)},
                                    .child = web})};
    // Holds 60 of height for the spinner while the page itself has none.
    if (!isLoaded) layers.push_back(SizedBox({.height = 60, .child = Loading()}));
    return Stack({.children = std::move(layers)});
  }

 private:
  // Any valid report ends the fallback, and the height is stored before the checks below, so the
  // next loader of this text starts from it.
  void onHeight(const std::string& message) {
    auto value = positiveNumber(message);
    if (!value) return;
    fallbackTimer.cancel();
    HtmlHeightCache::instance().setHeight(view().html, *value);
    // A report equal to the remembered height needs no rebuild, as the view already stands at it:
    // 140 after a cached 140 stops here, 150 goes on. With nothing cached the comparison is never
    // equal.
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

engine::WebAssets katexAssets(const std::string& folder) {
  engine::WebAssets assets{.name = kAssetsName, .folder = folder, .files = {"katex.min.css", "katex.min.js", "contrib/auto-render.js"},
                           .texts = {{"page.js", kPageScript}}};
  // The fonts the style sheet names, as the package installs them.
  std::error_code error;
  // With the error code passed, a folder that can't be opened gives an empty loop instead of an
  // exception, and the assets then simply list no fonts. Names are kept relative to the KaTeX
  // folder, as in "fonts/a.woff2".
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder) / "fonts", error)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".ttf") || name.ends_with(".woff") || name.ends_with(".woff2")) assets.files.push_back("fonts/" + name);
  }
  return assets;
}

std::string katexBaseUrl() { return engine::webAssetUrl(kAssetsName); }

std::string wrapHtml(const std::string& html, const std::string& backgroundColor, const std::string& katexBase) {
  // The policy stands before the style sheet and scripts because a policy in a meta tag doesn't
  // cover what precedes it. It names the three scripts one by one, so a script added below must be
  // added there and to katexAssets too. Inline styles are allowed, which the page's own style
  // block needs. The scripts run in the order written, and page.js waits for the document to be
  // parsed, by which time the auto-render function is defined.
  return R"PAGE(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src )PAGE" + katexBase + R"PAGE(katex.min.js )PAGE" +
         katexBase + R"PAGE(contrib/auto-render.js )PAGE" + katexBase + R"PAGE(page.js; style-src )PAGE" + katexBase + R"PAGE( 'unsafe-inline' https:; font-src )PAGE" + katexBase + R"PAGE( https:; img-src https: data:; base-uri 'none'; form-action 'none'">
<meta name="viewport" content="width=device-width, initial-scale=1.0">
<link rel="stylesheet" href=")PAGE" + katexBase + R"PAGE(katex.min.css">
<script src=")PAGE" + katexBase + R"PAGE(katex.min.js"></script>
<script src=")PAGE" + katexBase + R"PAGE(contrib/auto-render.js"></script>
<script src=")PAGE" + katexBase + R"PAGE(page.js"></script>
<style>
html, body { margin: 0 !important; padding: 0 !important; background: )PAGE" + backgroundColor + R"PAGE( !important; }
.math-block { margin: 16px 0; }
</style>
</head>
<body>
)PAGE" + html + R"PAGE(
</body>
</html>
)PAGE";
}

}  // namespace app
