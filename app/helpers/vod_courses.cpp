/*
 * Splits a comma-separated text into its pieces, keeping the empty ones: "a,,b" gives "a", "" and
 * "b", and "a," gives "a" and "".
 */
#include "app/helpers/vod_courses.h"

#include "app/helpers/blank_text.h"

namespace app {

std::vector<std::string> vodCourseEntries(const std::string& text) {
  std::vector<std::string> entries;
  if (isBlank(text)) return entries;
  std::size_t from = 0;
  for (auto comma = text.find(','); ; comma = text.find(',', from)) {
    entries.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return entries;
}

}  // namespace app
