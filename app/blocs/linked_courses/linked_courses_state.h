/*
 * The states of the linked course list. There is no initial state: the bloc starts in loading, and
 * a load ends in one of the other three.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "engine/core/large_list.h"

namespace app {

struct LinkedCoursesLoading {
  bool operator==(const LinkedCoursesLoading&) const = default;
};
// Emitted only with at least one course; an empty reply gives LinkedCoursesNoData.
struct LinkedCoursesLoaded {
  engine::LargeList<models::AllCourseData> courses;
  bool operator==(const LinkedCoursesLoaded&) const = default;
};
struct LinkedCoursesNoData {
  bool operator==(const LinkedCoursesNoData&) const = default;
};
struct LinkedCoursesError {
  std::string message;
  bool operator==(const LinkedCoursesError&) const = default;
};

using LinkedCoursesState = std::variant<LinkedCoursesLoading, LinkedCoursesLoaded, LinkedCoursesNoData, LinkedCoursesError>;

}  // namespace app
