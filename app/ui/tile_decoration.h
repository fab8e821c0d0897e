#pragma once

#include <optional>
#include <vector>

#include "app/config/style_values.h"
#include "app/config/tile_type.h"
#include "app/models/tiles/tile_style.h"
#include "engine/widgets/decoration.h"

namespace app::UIHelper {

struct TileShadowOptions {
  double blurRadius = 9;
};
// One shadow of `color`, 4 down, spread 0, with the given blur.
engine::BoxShadow tileShadow(Argb color, TileShadowOptions options = {});

struct TileGradientOptions {
  std::optional<std::vector<Argb>> colors{};  // in place of the two colours
  std::optional<std::vector<double>> stops{};  // 0 and 0.75 for two colours when not given
};
// Left to right over `start` and `end` (or `colors`), with `stops`.
engine::LinearGradient tileGradient(Argb start, Argb end, TileGradientOptions options = {});

// The look a styled tile view draws with: the per-type style of `tileWiseStyle` over the base
// (the review style in review mode when the edition sets one, else `tileStyle`; the default
// style when the edition sets neither).
TileStyle resolveTileStyle(TileType type);

}  // namespace app::UIHelper
