#pragma once

#include <string>
#include <vector>

namespace app {

// The entries of a course's `vod_courses` text split on commas, pieces untrimmed; none when the
// text is empty or blank. A blank piece is kept, so the tabs after it keep their numbers.
std::vector<std::string> vodCourseEntries(const std::string& text);

}  // namespace app
