/*
 * Loads and saves a JSON document as a whole file; with an empty path, reading gives an empty
 * object and writing does nothing.
 */
#include "devserver/kept_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace devserver {

nlohmann::ordered_json readKeptObject(const std::filesystem::path& file, const std::string& what) {
  auto value = nlohmann::ordered_json::object();
  if (file.empty() || !std::filesystem::exists(file)) return value;
  std::ifstream in(file);
  // With exceptions off, bad syntax gives a discarded value, which is not an object and so meets
  // the same throw.
  value = nlohmann::ordered_json::parse(in, nullptr, false);
  if (!value.is_object()) throw std::runtime_error("the " + what + " file " + file.string() + " is not a JSON object");
  return value;
}

void writeKept(const std::filesystem::path& file, const nlohmann::ordered_json& value) {
  if (file.empty()) return;
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path());
  const auto temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << value.dump(1);
  }
  // The block above has closed the stream by now, so buffered text is written out before the
  // rename.
  std::filesystem::rename(temporary, file);
}

}  // namespace devserver
