#pragma once

#include <chrono>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"

namespace app::models {

// One watched video of the stored history.
struct VideoHistoryData {
  CourseRecordData videoData;
  AllCourseData courseData;
  std::chrono::system_clock::time_point timestamp;

  // A `timestamp` that is not ISO-8601 text fails the read (JsonReadError).
  static VideoHistoryData fromJson(const Json& map);
  Json toJson() const;  // videoData, courseData, timestamp
  bool operator==(const VideoHistoryData&) const = default;
};

}  // namespace app::models
