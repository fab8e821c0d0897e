#pragma once

#include <string>

#include "app/blocs/paid_courses/paid_courses_event.h"

namespace app {

// The courses inside one combo course; the tag comes back with the answer.
struct LoadSubFolderCoursesEvent {
  std::string itemType;
  std::string courseId;
  CourseRequestTag tag{};
  bool operator==(const LoadSubFolderCoursesEvent&) const = default;
};

using SubFolderCoursesEvent = LoadSubFolderCoursesEvent;

}  // namespace app
