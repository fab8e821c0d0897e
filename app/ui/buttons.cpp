/*
 * Builds the app's filled and outlined buttons from the shared colours. Both follow the same path:
 * a label, a row around it if there are extra views, then an elevated button in a box that fixes
 * its height. Tablet screens get larger text and their own heights.
 */
#include "app/ui/buttons.h"

#include "app/config/app_colors.h"
#include "app/ui/screen_context.h"
#include "app/ui/style_convert.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

namespace {

constexpr double tabletTextScale = 1.4;
// The width the layout treats as "as wide as the parent allows".
const double asWideAsAllowed = *SizedBox::expand().width;

// Full width: as wide as allowed and a fixed height; otherwise as wide as the content and a
// height in screen units.
ViewRef buttonBox(BuildContext& context, bool isFullWidth, ViewRef button) {
  // Full width is 47 high on a phone and 50 on a tablet. Otherwise the height is 3.8 or 3.2 screen
  // units and the width is left to the content.
  const bool tablet = UIHelper::isTabletScreen(context);
  if (isFullWidth) return SizedBox({.width = asWideAsAllowed, .height = tablet ? 50.0 : 47.0, .child = std::move(button)});
  return SizedBox({.height = UIHelper::units(context, tablet ? 3.2 : 3.8), .child = std::move(button)});
}

// Off tablets no scale is given, which leaves the text's default scaling in place; on a tablet
// size 10 is drawn as 14.
Text label(BuildContext& context, const std::string& text, Color color, double fontSize) {
  return Text(text, {.style = TextStyle{.color = color, .fontSize = fontSize, .fontWeight = FontWeight::w600},
                     .textScaleFactor = UIHelper::isTabletScreen(context) ? std::optional<double>(tabletTextScale) : std::nullopt});
}

// The zero minimum size keeps the button from demanding more room than the box around it gives.
ButtonStyle baseStyle(Color background, Color foreground, double radius, const std::optional<EdgeInsets>& padding) {
  return ButtonStyle{.backgroundColor = background,
                     .foregroundColor = foreground,
                     .borderRadius = BorderRadius::circular(radius),
                     .padding = padding.value_or(EdgeInsets::symmetric(5, 0)),
                     .minimumSize = Size{0, 0}};
}

}  // namespace

ViewRef PrimaryButton::build(BuildContext& context) const {
  // The caller's colour wins over the primary one; a disabled button gets a half-transparent
  // background.
  const Color background = color.value_or(toColor(AppColors::primaryColor)).withOpacity(isDisabled ? 0.5 : 1.0);
  ViewRef content = label(context, text, toColor(AppColors::onPrimaryColor), fontSize);
  // A row is needed only when something stands beside the label. In a full-width button it takes
  // the whole width and centres its children; otherwise it shrinks around them.
  if (leading || trailing) {
    Views children;
    if (leading) children.push_back(leading);
    children.push_back(content);
    if (trailing) children.push_back(trailing);
    content = Row({.mainAxisAlignment = MainAxisAlignment::center,
                   .mainAxisSize = isFullWidth ? MainAxisSize::max : MainAxisSize::min,
                   .children = std::move(children)});
  }
  return buttonBox(context, isFullWidth,
                   ElevatedButton({.onPressed = onPressed,
                                   .style = baseStyle(background, toColor(AppColors::onPrimaryColor), 7, padding),
                                   .child = std::move(content)}));
}

ViewRef SecondaryButton::build(BuildContext& context) const {
  ButtonStyle style = baseStyle(toColor(AppColors::secondaryColor), toColor(AppColors::onSecondaryColor), 8, padding);
  // The border is set after the shared style is made, as only this button has one.
  style.side = BorderSide{.color = 0xFFD9D9D9, .width = 1};
  ViewRef content = label(context, text, toColor(AppColors::onSecondaryColor), fontSize);
  if (leading) {
    content = Row({.mainAxisAlignment = MainAxisAlignment::center,
                   .mainAxisSize = MainAxisSize::min,
                   .children = {leading, SizedBox({.width = 10}), content}});
  }
  return buttonBox(context, isFullWidth, ElevatedButton({.onPressed = onPressed, .style = style, .child = std::move(content)}));
}

}  // namespace app
