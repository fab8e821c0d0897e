#pragma once

#include <string>

#include "engine/views/stateful_view.h"
#include "engine/widgets/web_assets.h"

namespace app {

struct TestHtmlLoaderOptions {
  std::string html{};
  std::string backgroundColor = "transparent";  // a CSS colour
};

// A question text with maths, typeset by KaTeX in an embedded page that reports its own height;
// shown at the height remembered for the text, else loading until the page reports (100 high
// after 3 seconds without a report).
class TestHtmlLoader final : public engine::StatefulView, public TestHtmlLoaderOptions {
 public:
  explicit TestHtmlLoader(TestHtmlLoaderOptions options) : TestHtmlLoaderOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  // Where KaTeX is read from: the files the system's package installs, never the network.
  static inline std::string katexFolder = "/usr/share/javascript/katex";
};

// What the pages may load, under the app's own address (the page's base): KaTeX's script, its
// auto-render extension, style sheet and fonts, and the page's own script.
engine::WebAssets katexAssets(const std::string& folder);
std::string katexBaseUrl();

// The page of the loader: the text, KaTeX from `katexBase` and its own script, which typesets
// the maths and posts the document's height to "ResizeChannel". Its policy lets only those
// scripts run (not one of the text's, inline or handler), loads nothing over the network but
// https pictures, style sheets and fonts, and lets the page fetch nothing.
std::string wrapHtml(const std::string& html, const std::string& backgroundColor, const std::string& katexBase);

}  // namespace app
