#pragma once

#include "app/config/style_values.h"
#include "engine/views/geometry.h"
#include "engine/views/text_style.h"
#include "engine/widgets/decoration.h"

namespace app {

// The edition record keeps plain values; views draw with the engine's types.
inline engine::Color toColor(Argb value) { return engine::Color(value); }

inline engine::TextStyle toTextStyle(const TextStyleValue& value) {
  engine::TextStyle style;
  if (value.color) style.color = engine::Color(*value.color);
  style.fontSize = value.fontSize;
  if (value.fontWeight) style.fontWeight = static_cast<engine::FontWeight>(*value.fontWeight);
  return style;
}

// The main heading is drawn in the app bar's colour; on a page of its own it keeps the page's text
// colour instead, or a white bar colour would vanish on the white page.
inline engine::TextStyle inPageColour(engine::TextStyle style) {
  style.color.reset();
  return style;
}

inline engine::LinearGradient toLinearGradient(const LinearGradientValue& value) {
  engine::LinearGradient gradient{.stops = value.stops,
                                  .begin = {value.begin.x, value.begin.y},
                                  .end = {value.end.x, value.end.y}};
  for (Argb color : value.colors) gradient.colors.emplace_back(color);
  return gradient;
}

inline engine::EdgeInsets toEdgeInsets(const Insets& insets) {
  return {insets.left, insets.top, insets.right, insets.bottom};
}

}  // namespace app
