#pragma once

#include <map>
#include <set>
#include <vector>

#include "app/config/tile_type.h"

namespace app {
struct TileModel;
}

namespace app::models {

// Whose session it is, as far as showing home tiles goes.
enum class TileAudience { student, guest, tester };

// When one kind of tile shows: for every audience it is not hidden for.
struct TileVisibilityRule {
  std::set<TileAudience> hiddenFor;

  bool showsFor(TileAudience audience) const { return !hiddenFor.contains(audience); }
  bool operator==(const TileVisibilityRule&) const = default;
};

// An edition's conditions for showing home tiles, by tile kind. Kinds without a rule always
// show, so an edition without rules leaves the tile list as it is.
struct TileVisibilityRules {
  std::map<TileType, TileVisibilityRule> byType;

  bool shows(TileType type, TileAudience audience) const;
  // The tiles that show for `audience`, in their order.
  std::vector<TileModel> apply(std::vector<TileModel> tiles, TileAudience audience) const;

  bool operator==(const TileVisibilityRules&) const = default;
};

// The run's audience, read afresh: a guest login also sets the tester flag, so guests are told
// apart first.
TileAudience currentTileAudience();

}  // namespace app::models
