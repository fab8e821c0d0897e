#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/blocs/paid_courses/paid_courses_event.h"
#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/course_sub_category_data.h"
#include "app/models/catalogue/my_course_data.h"
#include "engine/core/large_list.h"

namespace app {

struct PaidCoursesInitial {
  bool operator==(const PaidCoursesInitial&) const = default;
};
struct CoursesLoading {  // sub-categories or a single course
  bool operator==(const CoursesLoading&) const = default;
};
struct AllCoursesLoading {
  bool operator==(const AllCoursesLoading&) const = default;
};
struct MyCoursesLoading {
  bool operator==(const MyCoursesLoading&) const = default;
};
// From the network or the store; `tag` is that of the request it answers (none for the store).
struct AllCoursesLoaded {
  engine::LargeList<models::AllCourseData> courses;  // the whole catalogue
  CourseRequestTag tag{};
  bool operator==(const AllCoursesLoaded&) const = default;
};
struct MyCoursesLoaded {
  engine::LargeList<models::MyCourseData> courses;
  std::string expiryFlag = "0";  // "1" when the cards show expiry dates
  bool operator==(const MyCoursesLoaded&) const = default;
};
struct SubCategoriesLoaded {
  std::vector<models::CourseSubCategoryDataModel> subCategories;
  bool operator==(const SubCategoriesLoaded&) const = default;
};
struct NoSubCategories {
  bool operator==(const NoSubCategories&) const = default;
};
struct CourseByIdLoaded {
  std::vector<models::AllCourseData> courses;  // normally one; may be empty
  bool operator==(const CourseByIdLoaded&) const = default;
};
struct NoCourses {
  CourseRequestTag tag{};
  bool operator==(const NoCourses&) const = default;
};
struct CourseError {
  std::string message;
  CourseRequestTag tag{};
  bool operator==(const CourseError&) const = default;
};

using PaidCoursesState =
    std::variant<PaidCoursesInitial, CoursesLoading, AllCoursesLoading, MyCoursesLoading, AllCoursesLoaded,
                 MyCoursesLoaded, SubCategoriesLoaded, NoSubCategories, CourseByIdLoaded, NoCourses, CourseError>;

}  // namespace app
