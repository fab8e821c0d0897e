#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadCounselling {
  std::string start;  // paging offset as text
  bool operator==(const LoadCounselling&) const = default;
};

using CounsellingEvent = std::variant<LoadCounselling>;

}  // namespace app
