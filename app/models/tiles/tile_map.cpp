/*
 * Keeps at most one tile per kind in a vector, trading a linear scan per lookup for a stable
 * order. The constructor uses the same setter, so a repeated kind keeps its first place but its
 * last tile.
 */
#include "app/models/tiles/tile_map.h"

#include <algorithm>

namespace app {

TileMap::TileMap(std::initializer_list<Entry> entries) {
  for (const auto& entry : entries) set(entry.type, entry.tile);
}

void TileMap::set(TileType type, TileModel tile) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
  if (it != entries_.end())
    it->tile = std::move(tile);
  else
    entries_.push_back({type, std::move(tile)});
}

void TileMap::remove(TileType type) {
  std::erase_if(entries_, [&](const Entry& e) { return e.type == type; });
}

// The pointer leads into the vector, so do not keep it across a set, remove or sort.
const TileModel* TileMap::find(TileType type) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
  return it == entries_.end() ? nullptr : &it->tile;
}

std::vector<TileType> TileMap::types() const {
  std::vector<TileType> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back(entry.type);
  return result;
}

}  // namespace app
