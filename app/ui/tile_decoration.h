#pragma once

#include "app/config/style_values.h"
#include "app/config/tile_type.h"
#include "app/models/tiles/tile_style.h"
#include "engine/widgets/decoration.h"

namespace app::UIHelper {

// One shadow of `color`, 4 down, blur 9.
engine::BoxShadow tileShadow(Argb color);
// Left to right from `start` to `end`, stops at 0 and 0.75.
engine::LinearGradient tileGradient(Argb start, Argb end);

// The look a styled tile view draws with: the per-type style of `tileWiseStyle` over the base
// (the review style in review mode when the edition sets one, else `tileStyle`; the default
// style when the edition sets neither).
TileStyle resolveTileStyle(TileType type);

}  // namespace app::UIHelper
