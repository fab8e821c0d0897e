/*
 * Passes font bytes to a replaceable backend and keeps one process-wide list of the family names
 * that were accepted.
 */
#include "engine/widgets/font_loader.h"

namespace engine::FontLoader {

namespace {
Backend& backend() {
  static Backend installed;
  return installed;
}
std::vector<std::string>& families() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

bool registerFont(const std::string& family, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return false;
  // The name is recorded only after the backend accepts it, and a repeated family is listed again.
  if (backend() && !backend()(family, bytes)) return false;
  families().push_back(family);
  return true;
}

std::vector<std::string> registeredFamilies() { return families(); }

void setBackend(Backend next) { backend() = std::move(next); }

}  // namespace engine::FontLoader
