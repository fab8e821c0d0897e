/*
 * Builds the app bar of content screens from the colours in FlavorConfig and the caller's options;
 * a missing title becomes empty text.
 */
#include "app/ui/common_app_bar.h"

#include "app/config/flavor_config.h"
#include "app/helpers/style_helper.h"
#include "app/ui/style_convert.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scaffold.h"

using namespace engine;

namespace app {

namespace {
constexpr double leadingWidth = 50;
}

ViewRef commonAppBar(CommonAppBarOptions options) {
  const auto& config = FlavorConfig::instance();
  ViewRef leading;
  // Stays null when the caller gives no leading view. Boxing it regardless would hand AppBar an
  // empty box in place of the back button.
  if (options.leading) leading = SizedBox({.width = leadingWidth, .child = std::move(options.leading)});
  return AppBar({.leading = std::move(leading),
                 .title = Text(options.titleText.value_or(""), {.style = toTextStyle(StyleHelper::mainHeadingStyle())}),
                 .backgroundColor = toColor(config.homeAppBarColor),
                 .foregroundColor = toColor(config.defaultAppBarIconColor),
                 .elevation = 0,
                 .centerTitle = false});
}

}  // namespace app
