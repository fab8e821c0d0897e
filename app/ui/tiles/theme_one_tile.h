#pragma once

#include "app/models/tiles/tile_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// The first theme's tile look, also the look of every theme without one of its own: the icon
// part (when the style shows icons) beside the title and arrow.
class ThemeOneTile final : public engine::StatelessView {
 public:
  explicit ThemeOneTile(TileModel tile) : tile(std::move(tile)) {}
  TileModel tile;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
