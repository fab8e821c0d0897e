/*
 * Chooses how a question text is drawn: in an embedded web page when it needs one, otherwise with
 * the native HTML view. Both get the same trimmed text, but the choice and the font search use the
 * untouched HTML. The native path also starts a font run beside the text, whose end causes a
 * second drawing with the fonts then registered.
 */
#include "app/ui/test_html/test_html_widget_selector.h"

#include <atomic>

#include "app/helpers/empty_tests.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/text_helpers.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/test_html/font_helper.h"
#include "app/ui/test_html/test_html_loader.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

// Trims blanks at both ends and then drops a single final full stop: " A.. " becomes "A.", and "."
// becomes empty.
std::string _processHtml(const std::string& html) {
  const auto first = html.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return "";
  std::string shown = html.substr(first, html.find_last_not_of(" \t\r\n\f\v") - first + 1);
  if (!shown.empty() && shown.back() == '.') shown.pop_back();
  return shown;
}

bool usesWebPage(const std::string& html, bool renderInWebView) {
  // Any one of the three is enough, so passing false for renderInWebView doesn't keep a text with
  // maths out of the web page.
  return html.find(".dat") != std::string::npos || renderInWebView || UIHelper::containsMathTag(html);
}

ViewRef TestHtmlWidgetSelector::build(BuildContext&) const {
  const std::string shown = _processHtml(html);
  if (usesWebPage(html, renderInWebView)) {
    ViewRef loader = std::make_shared<TestHtmlLoader>(TestHtmlLoaderOptions{.html = shown, .backgroundColor = "transparent"});
    if (interactive) return loader;
    // The page is still drawn but gets no touches, so its links can't be tapped.
    return IgnorePointer({.child = loader});
  }
  // Each build starts a new font run (a family that failed is tried again); the text shows at
  // once and is drawn again when the run ends.
  static std::atomic<int> runs{0};
  // Copied so that the callbacks below hold their own values and don't reach back into this view
  // after build has returned.
  const std::string source = html;
  const auto style = textStyle;
  // The counter in restartKey gives each build a key not used before, which is what makes the
  // builder start again. The snapshot is ignored, so the text looks the same code-wise before and
  // after the run.
  return FutureBuilder<bool>({.start = [source]() -> Future<bool> {
                                co_await FontHelper().loadFontsFromHtml(source);
                                co_return true;
                              },
                              .builder = [shown, style](BuildContext& context, const AsyncSnapshot<bool>&) -> ViewRef {
                                return Padding({.padding = EdgeInsets::symmetric(10, 0),
                                                .child = Html(shown, {.baseStyle = style, .onLinkTap = [&context](const std::string& url) {
                                                                        if (!UIHelper::isStringNOE(url)) UIHelper::openLinks(url, UIHelper::messageSinkFor(context)).detach();
                                                                      }})});
                              },
                              .restartKey = ValueKey<int>(++runs)});
}

}  // namespace app
