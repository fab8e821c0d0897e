#pragma once

#include <string_view>
#include <vector>

#include "app/models/tiles/tile_model.h"

namespace app {

// The tiles of a stored app-settings document: each element of its "tiles" list (none when the
// key is missing) read with TileModel::fromRemote, in order. Blank text gives no tiles; a fault
// anywhere (malformed text, a tile of the wrong shape) gives no tiles at all and a debug line,
// so the home falls back to an empty grid rather than a partial one.
std::vector<TileModel> tilesFromAppSettings(std::string_view documentText);

}  // namespace app
