#pragma once

#include "app/models/tiles/tile_model.h"
#include "app/models/tiles/tile_style.h"
#include "engine/views/stateless_view.h"

namespace app {

// A tile view built from its tile alone, as the tile builder makes every view.
class TileView : public engine::StatelessView {
 public:
  explicit TileView(TileModel tile) : tile(std::move(tile)) {}
  TileModel tile;
};

// The numbered themes' looks that have a layout of their own (the others are split cards). The
// styled ones let the resolved tile style switch their icon, arrow and border.

// The icon over the title centred in the rest of the card, the arrow below.
class ThemeTwoTileCard final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;

 private:
  engine::ViewRef _buildTileUI(engine::BuildContext& context, const TileStyle& style) const;
};

// The icon over a primary title band along the card's bottom.
class ThemeThreeTileCard final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;

 private:
  engine::ViewRef _buildUI(engine::BuildContext& context, const TileStyle& style) const;
};

// No outer margin: the title and arrow on the left, the icon at the bottom right.
class ThemeFourTileCard final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The title over a dark icon tab and the arrow.
class ThemeFiveTileCard final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// A primary wash with the type's own icon over a short centred title.
class ThemeSixteenTile final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// A dark blue bar with the header (a yellow icon box and the title) laid over its left edge.
class ThemeSeventeenTile final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};
class ThemeSeventeenHeader final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The title in the upper half, the icon at the bottom right.
class ThemeEighteenTile final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The icon over a row of the title and a single chevron.
class ThemeQuintaveoTileCard final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// An edition's framed icon: a gradient frame round a dark panel with the icon, the title below
// it and outside the tap area.
class ObrelquinTile final : public TileView {
 public:
  using TileView::TileView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
