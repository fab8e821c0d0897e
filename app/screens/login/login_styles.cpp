/*
 * Builds the shared look of the sign-in fields from the edition's settings and fits their form to
 * the window.
 */
#include "app/screens/login/login_styles.h"

#include <algorithm>

#include "app/config/flavor_config.h"
#include "app/helpers/style_helper.h"
#include "app/ui/style_convert.h"
#include "engine/views/theme.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

std::optional<InputDecoration> registrationDecoration() {
  const auto& value = FlavorConfig::instance().registrationInputFieldStyle;
  if (!value) return std::nullopt;
  InputDecoration decoration{.counterText = value->counterText};
  if (value->fillColor) {
    decoration.filled = true;
    decoration.fillColor = Color(*value->fillColor);
  }
  if (value->border) {
    const BorderSide side{.color = Color(value->border->color), .width = value->border->width};
    // The same side in both states, so focus does not change the border.
    decoration.enabledBorder = side;
    decoration.focusedBorder = side;
    decoration.borderRadius = BorderRadius::circular(value->border->radius);
  }
  return decoration;
}

ViewRef formColumn(BuildContext& context, ViewRef column) {
  const EdgeInsets padding = toEdgeInsets(StyleHelper::overAllPadding());
  // The padding is added to the limit so that the fields themselves get 500: with 32 of horizontal
  // padding a 1200 window gives 532, while a 400 window stays at 400 and leaves 368.
  const double width = std::min(MediaQuery::of(context).size.width, maxFormWidth + padding.horizontal());
  return Center(SizedBox({.width = width, .child = Padding({.padding = padding, .child = std::move(column)})}));
}

}  // namespace app
