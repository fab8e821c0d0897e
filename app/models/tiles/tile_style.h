#pragma once

#include <optional>
#include <vector>

#include "app/config/style_values.h"

namespace app {

// A shadow under a card, in logical pixels.
struct BoxShadowValue {
  Argb color = argb::black;
  double offsetX = 0;
  double offsetY = 0;
  double blurRadius = 0;
  double spreadRadius = 0;

  bool operator==(const BoxShadowValue&) const = default;
};

// The look of a home tile card. Unset switches count as off in the tile views.
struct TileStyle {
  std::optional<TextStyleValue> textStyle;  // the label's font size and colour
  std::optional<std::vector<BoxShadowValue>> boxShadows;
  std::optional<bool> showArrow;            // an arrow mark at the lower right
  std::optional<bool> showIcon;             // the tile's picture
  std::optional<bool> showBackgroundImage;  // the edition's tile background picture
  std::optional<bool> hideBorder;           // else a 1-point border in the primary colour

  // White 15-point labels, one soft white shadow, background picture, no border, arrow or icon.
  static TileStyle defaultStyle();
  // The default style for none; otherwise `style` with the default text style and shadows where
  // it has none. Its switches stay as they are, unset ones included.
  static TileStyle combine(const TileStyle* style);

  bool operator==(const TileStyle&) const = default;
};

}  // namespace app
