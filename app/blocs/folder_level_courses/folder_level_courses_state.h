/*
 * Holds the progress and answers of the folder-level requests as one variant: a request shows as
 * loading, followed by data, a no-data state or an error. The tag copied from the request lets a
 * listener pass over answers meant for another list.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/blocs/folder_level_courses/folder_level_courses_event.h"
#include "app/models/catalogue/all_course_data.h"
#include "engine/core/large_list.h"

namespace app {

struct FolderLevelCoursesInitial {
  bool operator==(const FolderLevelCoursesInitial&) const = default;
};
struct FolderLevelCoursesLoading {
  // Empty while a course by id loads.
  CourseRequestTag tag{};
  bool operator==(const FolderLevelCoursesLoading&) const = default;
};
struct FolderLevelCoursesLoaded {
  // Not empty when the bloc emits it; an empty answer becomes one of the no-data states.
  engine::LargeList<models::AllCourseData> courses;
  CourseRequestTag tag{};
  bool operator==(const FolderLevelCoursesLoaded&) const = default;
};
struct FolderLevelCoursesNoData {
  CourseRequestTag tag{};
  bool operator==(const FolderLevelCoursesNoData&) const = default;
};
// Only for LoadFolderCoursesParent.
struct ParentFolderLevelCoursesNoData {
  CourseRequestTag tag{};
  bool operator==(const ParentFolderLevelCoursesNoData&) const = default;
};
// Has no tag, as its request brings none.
struct FolderCourseByIdLoaded {
  models::AllCourseData course;
  bool operator==(const FolderCourseByIdLoaded&) const = default;
};
struct FolderLevelCoursesError {
  std::string message;
  // Left empty when the failed request was for a course by id.
  CourseRequestTag tag{};
  bool operator==(const FolderLevelCoursesError&) const = default;
};

using FolderLevelCoursesState =
    std::variant<FolderLevelCoursesInitial, FolderLevelCoursesLoading, FolderLevelCoursesLoaded, FolderLevelCoursesNoData,
                 ParentFolderLevelCoursesNoData, FolderCourseByIdLoaded, FolderLevelCoursesError>;

// The tag of the request a state answers; none for the initial state and a course by id.
CourseRequestTag tagOf(const FolderLevelCoursesState& state);

}  // namespace app
