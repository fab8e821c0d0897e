/*
 * Supplies the standard card look and fills the gaps in a given style. Both paths draw on the same
 * two helpers, so a change to a default reaches both.
 */
#include "app/models/tiles/tile_style.h"

namespace app {

namespace {

TextStyleValue defaultTextStyle() { return {.color = argb::white, .fontSize = 15, .fontWeight = std::nullopt}; }

std::vector<BoxShadowValue> defaultShadows() {
  return {{.color = argb::white, .offsetX = 0, .offsetY = 1, .blurRadius = 10, .spreadRadius = 0}};
}

}  // namespace

TileStyle TileStyle::defaultStyle() {
  return {.textStyle = defaultTextStyle(),
          .boxShadows = defaultShadows(),
          .showArrow = false,
          .showIcon = false,
          .showBackgroundImage = true,
          .hideBorder = true};
}

TileStyle TileStyle::combine(const TileStyle* style) {
  if (!style) return defaultStyle();
  TileStyle combined = *style;
  if (!combined.textStyle) combined.textStyle = defaultTextStyle();
  // Only an unset list is filled; a present but empty one stays, which lets a style ask for no
  // shadow.
  if (!combined.boxShadows) combined.boxShadows = defaultShadows();
  return combined;
}

}  // namespace app
