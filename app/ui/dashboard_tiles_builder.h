#pragma once

#include "app/config/themes.h"
#include "app/models/tiles/tile_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// The home tile strip: the tile bloc's list laid out by the edition's tile sizes, every tile in
// the view of the edition's theme.
class DashboardTilesBuilder final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The tile view for `tile` in the look of `theme` (the edition's theme by default): the view of
// the theme's index, or the first theme's look for an index without one.
engine::ViewRef getDashboardTile(const TileModel& tile);
engine::ViewRef getDashboardTile(const TileModel& tile, Themes theme);

}  // namespace app
