#pragma once

#include <vector>

#include "app/config/secondary_home_config.h"
#include "app/models/tiles/tile_map.h"
#include "app/models/tiles/tile_model.h"

namespace app {

// Shapes the built-in home tile set that review mode shows.
struct AppSettingsHelper {
  // Drops the tiles this edition does not offer (some by the config's switches) and sets the four
  // folder-filter tiles from the config's titles and exam ids.
  static void handleLocalTileConfiguration(const SecondaryHomeConfig& config, TileMap& tiles);
  // In review mode drops the paid tiles; then orders the tiles by the edition's
  // `customTileSequence` (kinds in it first, in its order, the rest by kind), unless it is empty.
  static TileMap sortAndFilterTiles(TileMap tiles, bool isReviewMode);
  // The tiles as a list, in the map's order.
  static std::vector<TileModel> prepareAdditionalTiles(const TileMap& tiles, const SecondaryHomeConfig& config,
                                                       bool isReviewMode);
};

}  // namespace app
