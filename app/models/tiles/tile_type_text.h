#pragma once

#include <string>

#include "app/config/tile_type.h"

namespace app {

// "TileType." and the kind's own name ("TileType.folderFilter3"), for debug lines.
std::string toString(TileType type);

}  // namespace app
