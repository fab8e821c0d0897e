#pragma once

#include <map>
#include <string>
#include <variant>

#include "app/blocs/paid_courses/paid_courses_event.h"

namespace app {

// The query a list sends unchanged; texts to texts.
using FolderQuery = std::map<std::string, std::string>;

// Each list screen tags its request; the answer carries the tag back, so a list shows only its own.
struct LoadFolderCourses {
  FolderQuery query;  // parent_id
  CourseRequestTag tag{};
  bool operator==(const LoadFolderCourses&) const = default;
};
struct LoadFolderCoursesParent {
  FolderQuery query;  // current_folder_id
  CourseRequestTag tag{};
  bool operator==(const LoadFolderCoursesParent&) const = default;
};
struct LoadFreeFolderCourses {
  FolderQuery query;  // parent_id
  CourseRequestTag tag{};
  bool operator==(const LoadFreeFolderCourses&) const = default;
};
struct LoadFilterFolderCourses {
  FolderQuery query;  // start, exam_id
  CourseRequestTag tag{};
  bool operator==(const LoadFilterFolderCourses&) const = default;
};
struct LoadFolderCourseById {
  std::string id;
  bool operator==(const LoadFolderCourseById&) const = default;
};

using FolderLevelCoursesEvent = std::variant<LoadFolderCourses, LoadFolderCoursesParent, LoadFreeFolderCourses,
                                             LoadFilterFolderCourses, LoadFolderCourseById>;

}  // namespace app
