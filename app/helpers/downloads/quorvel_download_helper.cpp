/*
 * Rewrites the segment lines of an unpacked stream's playlist into paths of local files. The
 * version decides whether the playlist is touched at all, and segmentName picks the lines to
 * change. The whole text is read before the same path is opened for writing, and a failure of
 * either throws to the caller.
 */
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/helpers/downloads/download_helper.h"
#include "platform/text/uri_text.h"

namespace app {

namespace fs = std::filesystem;

namespace {

double versionNumber(const std::optional<std::string>& version) {
  if (!version) return 0;
  const std::string& text = *version;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "4.5" gives 4.5, but "5a" leaves a rest and gives 0, so its
  // playlist is rewritten.
  if (error != std::errc{} || end != text.data() + text.size()) return 0;
  return value;
}

// The segment's file name when the line is a segment address (not a tag, its path ending in
// ".ts"); none otherwise.
std::optional<std::string> segmentName(const std::string& line) {
  if (line.empty() || line.front() == '#') return std::nullopt;
  std::string path;
  try {
    path = platform::parseUri(line).path;
  } catch (...) {
    return std::nullopt;
  }
  // Tested on the path alone, so a query does not hide the ending: "seg/7.ts?x=1" has the path
  // "seg/7.ts" and gives "7.ts".
  if (!path.ends_with(".ts")) return std::nullopt;
  const auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "..") return std::nullopt;
  return name;
}

}  // namespace

void QuorvelDownloadHelper::createLocalM3U8(const fs::path& playlist, const std::optional<std::string>& version) {
  if (versionNumber(version) >= 5) return;
  std::ifstream in(playlist, std::ios::binary);
  if (!in) throw std::runtime_error("The playlist cannot be read");
  std::stringstream content;
  content << in.rdbuf();
  in.close();
  std::string text = content.str();
  const fs::path folder = playlist.parent_path();
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // The "\r" would stop the ".ts" ending from matching. It is not put back, so the rewritten
    // file ends its lines with "\n" alone.
    const bool carriageReturn = !line.empty() && line.back() == '\r';
    if (carriageReturn) line.pop_back();
    if (auto name = segmentName(line)) line = (folder / *name).string();
    out += line;
    out += '\n';
    // Steps past the newline. For "a\nb" the lines start at 0 and 2, then 4 exceeds the size of 3
    // and the loop ends; the last line gains a newline.
    start = end + 1;
  }
  std::ofstream write(playlist, std::ios::binary | std::ios::trunc);
  write << out;
  // Flushing here brings a write error to light; the destructor would close the file without
  // reporting it.
  if (!write.flush()) throw std::runtime_error("The playlist cannot be written");
}

}  // namespace app
