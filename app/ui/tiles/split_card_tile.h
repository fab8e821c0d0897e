#pragma once

#include "app/models/tiles/tile_model.h"
#include "app/ui/tiles/edition_tile_look.h"
#include "engine/views/stateless_view.h"

namespace app {

// An edition's split card: the icon area beside the text column (a title and the chevrons) on
// the look's face, over its base layer or underlay; the whole card opens the tile.
class SplitCardTile final : public engine::StatelessView {
 public:
  SplitCardTile(TileModel tile, const EditionTileLook& look) : tile(std::move(tile)), look(&look) {}
  TileModel tile;
  const EditionTileLook* look;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
