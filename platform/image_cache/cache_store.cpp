/*
 * Stores each fetched picture on disk as a pair of files and rebuilds the list of pictures from
 * them. A pair counts only when its JSON parses and its byte file has exactly the recorded size;
 * the scan returns such pairs and clears away the rest. Writes share one helper that renames a
 * finished temporary into place and throws on failure.
 */
#include "platform/image_cache/cache_store.h"

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "platform/text/json_depth.h"

namespace platform::image_cache::store {

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;

constexpr const char* kBytes = ".img";
constexpr const char* kEntry = ".json";

std::int64_t millis(engine::WallTime t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
engine::WallTime fromMillis(std::int64_t ms) { return engine::WallTime(std::chrono::milliseconds(ms)); }

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Through a temporary beside the target, so readers never see half a file. Temporaries are
// unique: two workers may write the same entry at once (a refetch and a use).
void writeFile(const fs::path& path, const std::string& bytes) {
  // The count is shared by all threads, so the third write of a run, if to "k.json", goes through
  // "k.json.part2"; with that extension the scan does not take it for an entry.
  static std::atomic<unsigned> written{0};
  fs::path temporary = path;
  temporary += ".part" + std::to_string(written.fetch_add(1));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so an error that shows up only then, such as a full disk, is
    // still caught below.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw std::runtime_error("cannot write " + temporary.string());
    }
  }
  fs::rename(temporary, path);
}

std::optional<CacheEntry> parseEntry(const std::string& key, const std::string& text) {
  if (!jsonNestsWithin(text)) return std::nullopt;
  // With exceptions off, malformed text gives a discarded value, which is no object; missing or
  // mistyped fields throw further down and also end as no entry.
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  try {
    return CacheEntry{.key = key,
                      .url = json.at("url").get<std::string>(),
                      .fetchedAt = fromMillis(json.at("fetchedAt").get<std::int64_t>()),
                      .lastUsed = fromMillis(json.at("lastUsed").get<std::int64_t>()),
                      .size = json.at("size").get<std::uint64_t>()};
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::string keyFor(std::string_view url) {
  // An empty address keeps this starting value and gives "cbf29ce484222325". The products wrap at
  // 64 bits, as the hash expects.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : url) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key(16, '0');
  // Fills from the right, lowest four bits first, so small hashes keep their leading zeros.
  for (int i = 15; i >= 0; --i, hash >>= 4) key[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
  return key;
}

// Must not run while a write to the folder is under way: the second pass would delete its
// temporary, or bytes whose entry is still to come.
std::vector<CacheEntry> scan(const fs::path& dir) {
  std::vector<CacheEntry> entries;
  std::set<fs::path> kept;
  std::error_code error;
  for (const auto& file : fs::directory_iterator(dir, error)) {
    const fs::path path = file.path();
    if (path.extension() != kEntry) continue;
    const std::string key = path.stem().string();
    const auto text = readFile(path);
    const auto entry = text ? parseEntry(key, *text) : std::nullopt;
    fs::path bytes = dir / (key + kBytes);
    std::error_code sizeError;
    // An entry of 5000 bytes beside a 4096-byte picture is left out, and both files go in the
    // second pass.
    if (entry && fs::file_size(bytes, sizeError) == entry->size && !sizeError) {
      entries.push_back(*entry);
      kept.insert(path);
      kept.insert(std::move(bytes));
    }
  }
  // Whatever no complete entry claims: bytes whose entry never got written, temporaries.
  for (const auto& file : fs::directory_iterator(dir, error)) {
    std::error_code ignored;
    if (!kept.contains(file.path())) fs::remove(file.path(), ignored);
  }
  return entries;
}

std::optional<std::string> readBytes(const fs::path& dir, const CacheEntry& entry) {
  auto bytes = readFile(dir / (entry.key + kBytes));
  if (!bytes || bytes->size() != entry.size) return std::nullopt;
  return bytes;
}

void write(const fs::path& dir, const CacheEntry& entry, const std::string& bytes) {
  writeFile(dir / (entry.key + kBytes), bytes);
  writeEntry(dir, entry);
}

void writeEntry(const fs::path& dir, const CacheEntry& entry) {
  const Json json{{"url", entry.url},
                  {"fetchedAt", millis(entry.fetchedAt)},
                  {"lastUsed", millis(entry.lastUsed)},
                  {"size", entry.size}};
  writeFile(dir / (entry.key + kEntry), json.dump());
}

void remove(const fs::path& dir, std::string_view key) {
  std::error_code ignored;
  // The entry goes first: if the program stops in between, the bytes left behind belong to no
  // entry and the next scan clears them.
  fs::remove(dir / (std::string(key) + kEntry), ignored);
  fs::remove(dir / (std::string(key) + kBytes), ignored);
}

}  // namespace platform::image_cache::store
