#pragma once

#include <array>

#include "app/config/tile_type.h"

namespace app {

// The tile kinds that review mode hides: everything that sells or needs a purchase.
inline constexpr std::array<TileType, 22> paidTiles{
    TileType::paidCourses, TileType::counselling,   TileType::categorizedCourses, TileType::eBooks,
    TileType::notes2,      TileType::tests,         TileType::store,              TileType::linkedCourses,
    TileType::pc3Filter1,  TileType::pc3Filter2,    TileType::pc3Filter3,         TileType::pc3Filter4,
    TileType::pc3Filter5,  TileType::pc3Filter6,    TileType::pc3Filter7,         TileType::pc3Filter8,
    TileType::myCourses,   TileType::syllabus,      TileType::externalBooks,      TileType::myZone,
    TileType::feeds,       TileType::workshops,
};

}  // namespace app
