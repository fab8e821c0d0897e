#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/free_courses/free_course_items.h"

namespace app::models {

// The exams reply: message, status, data; every key required.
struct FreeCoursesResponse {
  std::string message;
  std::int64_t status = 0;
  std::vector<FreeCoursesExamData> data;

  static FreeCoursesResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FreeCoursesResponse&) const = default;
};

// The other replies: status, msg, data, message and, for the two lists of classes, total;
// every key required, written back in that order.
template <class Item, bool kHasTotal>
struct FreeCourseListResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<Item> data;
  std::string message;
  std::int64_t total = 0;  // read and written only when kHasTotal

  static FreeCourseListResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FreeCourseListResponse&) const = default;
};

using FreeCourseSubjectResponse = FreeCourseListResponse<FreeCourseSubjectData, false>;
using FreeCourseTopicResponse = FreeCourseListResponse<FreeCourseTopicData, false>;
using FreeCourseRecordedResponse = FreeCourseListResponse<FreeCourseRecordedData, true>;
using FreeCourseLiveUpcomingResponse = FreeCourseListResponse<FreeCourseLiveUpcomingData, true>;

}  // namespace app::models
