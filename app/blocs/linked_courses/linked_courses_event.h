#pragma once

#include <variant>

namespace app {

// The list always asks from the start ({"start": "-1"}); the load reads nothing of the event.
struct LoadLinkedCourses {
  bool operator==(const LoadLinkedCourses&) const = default;
};

using LinkedCoursesEvent = std::variant<LoadLinkedCourses>;

}  // namespace app
