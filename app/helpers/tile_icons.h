#pragma once

#include "app/config/tile_type.h"
#include "app/helpers/asset_helper.h"

namespace app::UIHelper {

// The icon of a home tile: the edition's own icon for the type when it has one, else the
// catalogue's icon for the type (the courses icon for types without their own).
AssetImage getTileIcon(TileType type);

}  // namespace app::UIHelper
