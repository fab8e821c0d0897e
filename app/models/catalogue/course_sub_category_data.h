#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One sub-category of an exam; both keys are required texts.
struct CourseSubCategoryDataModel {
  std::string subExamCategory, sortingparam;

  static CourseSubCategoryDataModel fromJson(const Json& map);
  // "sub_exam_category", "sortingparam".
  Json toJson() const;
  bool operator==(const CourseSubCategoryDataModel&) const = default;
};

// The reply of "get/coursesubcategories_by_exam": integer `status`, text `msg` and `message`
// and the `data` list are all required.
struct CourseSubCategoryResponseModel {
  std::int64_t status = 0;
  std::string msg;
  std::vector<CourseSubCategoryDataModel> data;
  std::string message;

  static CourseSubCategoryResponseModel fromJson(const Json& map);
  // "status", "msg", "data", "message".
  Json toJson() const;
  bool operator==(const CourseSubCategoryResponseModel&) const = default;
};

}  // namespace app::models
