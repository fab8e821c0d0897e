#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/config/tile_type.h"
#include "app/models/tiles/tile_model.h"

namespace app {

// Home tiles by kind, in insertion order: setting a kind that is present replaces its tile in
// place, a new kind goes to the end.
class TileMap {
 public:
  struct Entry {
    TileType type;
    TileModel tile;
  };

  TileMap() = default;
  TileMap(std::initializer_list<Entry> entries);

  void set(TileType type, TileModel tile);
  void remove(TileType type);
  bool contains(TileType type) const { return find(type) != nullptr; }
  const TileModel* find(TileType type) const;
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  std::vector<TileType> types() const;

  // Reorders the entries; `less` compares two kinds.
  template <class Less>
  void sortByType(Less less) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const Entry& a, const Entry& b) { return less(a.type, b.type); });
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace app
