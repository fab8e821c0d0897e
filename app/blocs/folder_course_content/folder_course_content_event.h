#pragma once

#include "app/models/catalogue/all_course_data.h"

namespace app {

// Builds the tab set of `course`; `hideOverview` when the page was opened from a combo's list.
struct LoadFolderCourseContentEvent {
  models::AllCourseData course;
  bool hideOverview = false;
  bool operator==(const LoadFolderCourseContentEvent&) const = default;
};

using FolderCourseContentEvent = LoadFolderCourseContentEvent;

}  // namespace app
