/*
 * Turns a relative name into a JSON file under the root and parses it. A refused name and an
 * absent file give the same empty result, while invalid JSON throws.
 */
#include "devserver/data_store.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace devserver {

DataStore::DataStore(std::filesystem::path root) : root_(std::filesystem::weakly_canonical(root)) {}

std::optional<nlohmann::ordered_json> DataStore::read(std::string_view relative) const {
  const std::filesystem::path rel(relative);
  if (relative.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& piece : rel)
    if (piece == ".." || piece == ".") return std::nullopt;
  const auto file = std::filesystem::weakly_canonical(root_ / (std::string(relative) + ".json"));
  // Compared piece by piece after symlinks are resolved; a plain text prefix would let /data match
  // /data-old.
  const auto [rootEnd, fileIt] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
  if (rootEnd != root_.end() || !std::filesystem::is_regular_file(file)) return std::nullopt;
  std::ifstream in(file);
  return nlohmann::ordered_json::parse(in);
}

}  // namespace devserver
