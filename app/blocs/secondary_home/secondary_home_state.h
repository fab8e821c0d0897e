#pragma once

#include <variant>
#include <vector>

#include "app/models/tiles/tile_model.h"

namespace app {

// Before the first list and at the start of every reload.
struct SecondaryHomeInitial {
  bool operator==(const SecondaryHomeInitial&) const = default;
};
struct DashboardTilesLoaded {
  std::vector<TileModel> tiles;  // in home order
  bool operator==(const DashboardTilesLoaded&) const = default;
};

using SecondaryHomeState = std::variant<SecondaryHomeInitial, DashboardTilesLoaded>;

}  // namespace app
