/*
 * Filters a list of home tiles by the kind of each tile and the audience of the session, showing a
 * kind by default.
 */
#include "app/config/tile_visibility_rules.h"


#include "app/config/flavor_config.h"
#include "app/models/tiles/tile_model.h"

namespace app::models {

bool TileVisibilityRules::shows(TileType type, TileAudience audience) const {
  const auto rule = byType.find(type);
  return rule == byType.end() || rule->second.showsFor(audience);
}

std::vector<TileModel> TileVisibilityRules::apply(std::vector<TileModel> tiles, TileAudience audience) const {
  // Erases from the by-value copy, so the caller's list stays whole and the remaining tiles keep
  // their order.
  std::erase_if(tiles, [&](const TileModel& tile) { return !shows(tile.type, audience); });
  return tiles;
}

TileAudience currentTileAudience() {
  const auto& config = FlavorConfig::instance();
  if (config.guestMode) return TileAudience::guest;
  if (config.testMode) return TileAudience::tester;
  return TileAudience::student;
}

}  // namespace app::models
