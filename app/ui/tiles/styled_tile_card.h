#pragma once

#include "app/models/tiles/tile_model.h"
#include "app/models/tiles/tile_style.h"
#include "engine/views/build_context.h"
#include "engine/views/view.h"

namespace app {

struct StyledTileCardOptions {
  double widthShare = 0.48;  // of the screen width
  // Some styled looks never paint the edition's tile background.
  bool allowsBackgroundImage = true;
  // The 0.5 w / 0.5 h gap round the card; one look leaves it to the grid's gaps.
  bool outerMargin = true;
};

// The styled tile card: 0.5 w / 0.5 h outside, white with corner radius 10, the style's shadows
// (primary at 40 % when it has none), a primary border unless hidden, the edition's tile
// background under `content` when the style asks for it; the whole card opens the tile.
engine::ViewRef styledTileCard(engine::BuildContext& context, const TileModel& tile, const TileStyle& style,
                               engine::ViewRef content, StyledTileCardOptions options = {});

// The tap area of a tile view: a tap opens the tile's screen.
engine::ViewRef tileTapArea(engine::BuildContext& context, const TileModel& tile, engine::ViewRef child);

// The title colour and size of a styled view: the style's, else black and none.
struct StyledTitle {
  Argb color;
  std::optional<double> fontSize;
};
StyledTitle styledTitle(const TileStyle& style);

// The styled views' title: the style's colour (else `fallbackColor`) and size (else
// `fallbackSize`; none gives the title's own 17).
engine::ViewRef styledCardTitle(const TileModel& tile, const TileStyle& style, std::optional<double> fallbackSize,
                                Argb fallbackColor = argb::black);

}  // namespace app
