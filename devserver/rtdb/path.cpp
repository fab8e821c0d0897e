/*
 * Converts between slash-separated text and lists of segments, and compares, cuts and joins such
 * lists.
 */
#include "devserver/rtdb/path.h"

#include <algorithm>

namespace devserver::rtdb {

namespace {

bool validSegment(std::string_view segment) {
  return std::none_of(segment.begin(), segment.end(), [](char c) {
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 text would be negative
    // there and count as control characters.
    return c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

}  // namespace

bool parsePath(std::string_view text, Path& out) {
  // On failure `out` keeps the segments read before the bad one, so callers must heed the result.
  out.clear();
  std::size_t start = 0;
  // Terminates because the last segment sets `start` to size + 1. Empty segments are skipped, so
  // "" and "//" give the root.
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view segment = text.substr(start, end - start);
    if (!segment.empty()) {
      if (!validSegment(segment)) return false;
      out.emplace_back(segment);
    }
    start = end + 1;
  }
  return true;
}

std::string joinPath(const Path& path) {
  if (path.empty()) return "/";
  std::string text;
  for (const auto& segment : path) text += "/" + segment;
  return text;
}

bool isPrefix(const Path& prefix, const Path& path) {
  // The size test must come first, as `std::equal` would otherwise read past the end of a shorter
  // `path`.
  return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

Path relative(const Path& base, const Path& path) { return Path(path.begin() + static_cast<long>(base.size()), path.end()); }

Path concat(Path base, const Path& tail) {
  base.insert(base.end(), tail.begin(), tail.end());
  return base;
}

}  // namespace devserver::rtdb
