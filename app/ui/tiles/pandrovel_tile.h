#pragma once

#include "app/models/tiles/tile_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// Theme 57's picture card: the type's icon covering the whole card, without title or chevrons.
class PandrovelTile final : public engine::StatelessView {
 public:
  explicit PandrovelTile(TileModel tile) : tile(std::move(tile)) {}
  TileModel tile;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

inline constexpr int pandrovelThemeIndex = 57;

}  // namespace app
