#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/catalogue/all_course_data.h"

namespace app::models {

// The reply of a course-list request: `message` text and `status` whole number required, `data`
// a list of courses (one unreadable course fails the reply).
struct AllCourseResponse {
  std::string message;
  std::int64_t status = 0;
  std::vector<AllCourseData> data;

  static AllCourseResponse fromJson(const Json& map);
  // The same from a map it takes over, which its courses then share.
  static AllCourseResponse fromJson(Json&& map);
  // "message", "status", "data".
  Json toJson() const;
  bool operator==(const AllCourseResponse&) const = default;
};

// The reply of "get/course_by_id", which arrives as unmarked text: as AllCourseResponse, and
// `msg` is required text too.
struct CourseByIdResponseModel {
  std::string message;
  std::string msg;
  std::int64_t status = 0;
  std::vector<AllCourseData> data;

  static CourseByIdResponseModel fromJson(const Json& map);
  static CourseByIdResponseModel fromJson(Json&& map);
  // Malformed JSON fails with JsonReadError.
  static CourseByIdResponseModel fromRawJson(std::string_view text);
  // "message", "msg", "status", "data".
  Json toJson() const;
  bool operator==(const CourseByIdResponseModel&) const = default;
};

}  // namespace app::models
