#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/json_read.h"

namespace app {

// A list that shares the bloc with others tags its course request; the answer carries the tag
// back, so each list shows only its own outcome.
using CourseRequestTag = std::optional<std::uint64_t>;

struct LoadMyCourses {
  bool operator==(const LoadMyCourses&) const = default;
};
struct LoadAllCourses {
  models::JsonValue query{};  // none, or {"exam_name": <sub-category>}
  CourseRequestTag tag{};
  bool operator==(const LoadAllCourses&) const = default;
};
struct LoadPC3FilterCourses {
  models::JsonValue query{};  // {"exam": <exam>}
  bool operator==(const LoadPC3FilterCourses&) const = default;
};
struct LoadMyCoursesCache {
  bool operator==(const LoadMyCoursesCache&) const = default;
};
struct LoadAllCoursesCache {
  bool operator==(const LoadAllCoursesCache&) const = default;
};
struct LoadSubCategories {
  std::string exam;
  bool operator==(const LoadSubCategories&) const = default;
};
struct LoadCourseById {
  std::string id;
  bool operator==(const LoadCourseById&) const = default;
};
struct LoadCourseByModel {
  models::AllCourseData course;
  bool operator==(const LoadCourseByModel&) const = default;
};

using PaidCoursesEvent = std::variant<LoadMyCourses, LoadAllCourses, LoadPC3FilterCourses, LoadMyCoursesCache,
                                      LoadAllCoursesCache, LoadSubCategories, LoadCourseById, LoadCourseByModel>;

}  // namespace app
