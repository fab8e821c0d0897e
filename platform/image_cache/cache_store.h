#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"

namespace platform::image_cache {

// What the cache knows of one stored picture. Times are wall times, so ages survive restarts.
struct CacheEntry {
  std::string key{};
  std::string url{};
  engine::WallTime fetchedAt{};
  engine::WallTime lastUsed{};
  std::uint64_t size = 0;
};

// The blocking file side of the cache: each entry is "<key>.img" (the bytes as fetched) beside
// "<key>.json" (its entry). Every function may run on a worker thread; none keeps state.
namespace store {

// A stable name for an address: 64-bit FNV-1a in hex. The entry keeps the address, so a
// collision reads as a miss instead of another address's picture.
std::string keyFor(std::string_view url);

// Every complete entry of the folder; halves of an interrupted write are removed.
std::vector<CacheEntry> scan(const std::filesystem::path& dir);

// The bytes of an entry, or nothing when its file went missing or changed size.
std::optional<std::string> readBytes(const std::filesystem::path& dir, const CacheEntry& entry);

// Writes the bytes first and the entry last, each through a temporary file, so that a crash
// leaves either a whole entry or one that `scan` discards.
void write(const std::filesystem::path& dir, const CacheEntry& entry, const std::string& bytes);
void writeEntry(const std::filesystem::path& dir, const CacheEntry& entry);
void remove(const std::filesystem::path& dir, std::string_view key);

}  // namespace store

}  // namespace platform::image_cache
