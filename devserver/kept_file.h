#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace devserver {

// The JSON object kept in `file`, or an empty object when there is none yet (or no file is
// named); a file that holds anything else fails, naming `what` it was to hold.
nlohmann::ordered_json readKeptObject(const std::filesystem::path& file, const std::string& what);

// Writes `value` whole to `file` (nothing when no file is named): a run stopped halfway through
// a write leaves the last whole file.
void writeKept(const std::filesystem::path& file, const nlohmann::ordered_json& value);

}  // namespace devserver
