/*
 * Turns configured colours and styles into the values a tile is drawn with: a shadow, a gradient
 * and a resolved tile style. The style is looked up in the edition's configuration at each call,
 * so a changed configuration shows at the next one.
 */
#include "app/ui/tile_decoration.h"

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"

namespace app::UIHelper {

engine::BoxShadow tileShadow(Argb color, TileShadowOptions options) {
  return engine::BoxShadow{.color = engine::Color(color), .offset = {0, 4}, .blurRadius = options.blurRadius, .spreadRadius = 0};
}

engine::LinearGradient tileGradient(Argb start, Argb end, TileGradientOptions options) {
  const std::vector<Argb> colors = options.colors.value_or(std::vector<Argb>{start, end});
  engine::LinearGradient gradient;
  for (Argb color : colors) gradient.colors.push_back(engine::Color(color));
  // The two default stops belong to two colours; more colours without stops spread evenly.
  if (options.stops) gradient.stops = *options.stops;
  else if (colors.size() == 2) gradient.stops = {0, 0.75};
  return gradient;
}

TileStyle resolveTileStyle(TileType type) {
  const auto& config = FlavorConfig::instance();
  const auto& baseStyle = DefaultConfig::inReviewMode() && config.tileStyleReview ? config.tileStyleReview : config.tileStyle;
  const TileStyle base = baseStyle ? *baseStyle : TileStyle::defaultStyle();
  auto perType = config.tileWiseStyle.find(type);
  // A type can be present with a null style, which counts as having none.
  if (perType == config.tileWiseStyle.end() || !perType->second) return base;
  TileStyle resolved = *perType->second;
  // The copy borrows only a missing text style and missing shadows from the base; other fields
  // stay as the per-type style has them, even when unset.
  if (!resolved.textStyle) resolved.textStyle = base.textStyle;
  if (!resolved.boxShadows) resolved.boxShadows = base.boxShadows;
  return resolved;
}

}  // namespace app::UIHelper
