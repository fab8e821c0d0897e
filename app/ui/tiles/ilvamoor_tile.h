#pragma once

#include "app/models/tiles/tile_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// Theme 23's icon row: the edition's tile picture with the tile's icon over it, then the title,
// on a pale card. A tap opens only the tile's own screen: remote tiles, which carry none, do
// nothing.
class IlvamoorTile final : public engine::StatelessView {
 public:
  explicit IlvamoorTile(TileModel tile) : tile(std::move(tile)) {}
  TileModel tile;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

inline constexpr int ilvamoorThemeIndex = 23;

}  // namespace app
