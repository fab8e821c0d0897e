#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace devserver {

// The sample institute's files. Paths come from requests, so nothing outside the data folder
// can be named.
class DataStore {
 public:
  explicit DataStore(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // The JSON file at `relative` (".json" appended), or nothing when there is none.
  std::optional<nlohmann::ordered_json> read(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

}  // namespace devserver
