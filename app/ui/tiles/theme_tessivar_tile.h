#pragma once

#include "app/models/tiles/tile_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// This edition's tile look: the title on the left, the icon and arrow in a side column, each
// part shown as the resolved tile style says.
class ThemeTessivarTile final : public engine::StatelessView {
 public:
  explicit ThemeTessivarTile(TileModel tile) : tile(std::move(tile)) {}
  TileModel tile;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
