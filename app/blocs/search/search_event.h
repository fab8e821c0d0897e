#pragma once

#include <string>
#include <variant>

namespace app {

// A submitted search. The screen always sends the screen name "Dashboard", no exam, no course
// and the start "0".
struct GetSearch {
  std::string searchTerm;
  std::string screenName;
  std::string examId;
  std::string courseId;
  std::string start;
  bool operator==(const GetSearch&) const = default;
};

using SearchEvent = std::variant<GetSearch>;

}  // namespace app
