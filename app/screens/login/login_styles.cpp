#include "app/screens/login/login_styles.h"

#include "app/config/flavor_config.h"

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
    decoration.enabledBorder = side;
    decoration.focusedBorder = side;
    decoration.borderRadius = BorderRadius::circular(value->border->radius);
  }
  return decoration;
}

}  // namespace app
