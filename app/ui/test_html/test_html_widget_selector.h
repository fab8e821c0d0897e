#pragma once

#include <optional>
#include <string>

#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"

namespace app {

struct TestHtmlWidgetSelectorOptions {
  std::string html{};
  // Every text through the embedded page.
  bool renderInWebView = false;
  // On the page path, taps and scrolling reach the page only when true.
  bool interactive = false;
  std::optional<engine::TextStyle> textStyle{};
  std::string backgroundColor = "transparent";
};

// The one renderer of question, option and solution HTML: maths (or any text when asked) goes
// to the embedded page, the rest to the rich-text renderer once its web fonts are registered.
class TestHtmlWidgetSelector final : public engine::StatelessView, public TestHtmlWidgetSelectorOptions {
 public:
  explicit TestHtmlWidgetSelector(TestHtmlWidgetSelectorOptions options) : TestHtmlWidgetSelectorOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// Trimmed, with one final full stop dropped.
std::string _processHtml(const std::string& html);
// Whether the text goes to the embedded page.
bool usesWebPage(const std::string& html, bool renderInWebView);

}  // namespace app
