/*
 * The states of one load: loading, then courses, no data or an error, with the initial state
 * before the first load. Equality includes the tag, so the same courses fetched under two
 * different tags make two different states.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/blocs/sub_folder_courses/sub_folder_courses_event.h"
#include "app/models/catalogue/all_course_data.h"
#include "engine/core/large_list.h"

namespace app {

struct SubFolderCoursesInitialState {
  bool operator==(const SubFolderCoursesInitialState&) const = default;
};
struct SubFolderCoursesLoadingState {
  CourseRequestTag tag{};
  bool operator==(const SubFolderCoursesLoadingState&) const = default;
};
struct SubFolderCoursesLoadedState {
  engine::LargeList<models::AllCourseData> courses;
  CourseRequestTag tag{};
  bool operator==(const SubFolderCoursesLoadedState&) const = default;
};
// Takes the place of a loaded state with an empty list, so the bloc's loaded states hold at least
// one course.
struct SubFolderCoursesNoDataState {
  CourseRequestTag tag{};
  bool operator==(const SubFolderCoursesNoDataState&) const = default;
};
struct SubFolderCoursesErrorState {
  std::string message;
  CourseRequestTag tag{};
  bool operator==(const SubFolderCoursesErrorState&) const = default;
};

using SubFolderCoursesState = std::variant<SubFolderCoursesInitialState, SubFolderCoursesLoadingState,
                                           SubFolderCoursesLoadedState, SubFolderCoursesNoDataState, SubFolderCoursesErrorState>;

}  // namespace app
