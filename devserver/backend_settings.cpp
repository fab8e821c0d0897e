/*
 * Loads the back-end's settings from one JSON file, all or nothing: an unreadable file, invalid
 * JSON or a key that is missing or not text throws.
 */
#include "devserver/backend_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace devserver {

BackendSettings BackendSettings::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const auto json = nlohmann::json::parse(in);
  auto text = [&](const char* key) {
    if (!json.contains(key) || !json[key].is_string()) throw std::runtime_error(file.string() + ": missing text " + key);
    return json[key].get<std::string>();
  };
  // Filled by position, so this order must match the struct's fields.
  return {text("authKey"),           text("clientService"), text("cipherKey"), text("cipherIv"),
          text("doubtServiceToken"), text("doubtServicePackageName")};
}

}  // namespace devserver
