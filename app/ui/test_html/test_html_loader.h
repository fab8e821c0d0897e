#pragma once

#include <string>

#include "engine/views/stateful_view.h"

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

  // Where the pages load KaTeX from: the files the system's package installs, never the network.
  static inline std::string katexBaseUrl = "file:///usr/share/javascript/katex/";
};

// The page of the loader: the text, KaTeX from `katexBase` and the script that posts the
// document's height to "ResizeChannel".
std::string wrapHtml(const std::string& html, const std::string& backgroundColor, const std::string& katexBase);

}  // namespace app
