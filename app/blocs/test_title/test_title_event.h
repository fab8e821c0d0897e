#pragma once

#include <string>
#include <variant>

namespace app {

// The tests of one series and subject; every sender asks from "-1" (the whole list).
struct LoadTestTitle {
  std::string start;
  std::string testSeriesId;
  std::string subjectId;
  bool operator==(const LoadTestTitle&) const = default;
};

using TestTitleEvent = std::variant<LoadTestTitle>;

}  // namespace app
