#pragma once

#include "app/helpers/style_helper.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/decoration.h"

namespace app {

// The edition's button styles are plain values; the buttons draw with the engine's style.
inline engine::ButtonStyle toButtonStyle(const ButtonStyleValue& value) {
  engine::ButtonStyle style{.backgroundColor = engine::Color(value.background),
                            .borderRadius = engine::BorderRadius::circular(value.cornerRadius),
                            .elevation = value.elevation};
  if (value.border) style.side = engine::BorderSide{.color = engine::Color(value.border->color), .width = value.border->width};
  if (value.labelWeight) style.textStyle = engine::TextStyle{.fontWeight = static_cast<engine::FontWeight>(*value.labelWeight)};
  return style;
}

}  // namespace app
