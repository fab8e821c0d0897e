#pragma once

#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "app/models/json_read.h"

namespace app::models {

// The members' extra episodes: the course that holds them and its items, in reply order. Kept
// in the store as {"allCourses": course, "courseRecords": [items]}.
struct BonusEpisodes {
  AllCourseData allCourses;
  std::vector<CourseRecordData> courseRecords;

  // Fails with JsonReadError when either key is missing or a record does not read.
  static BonusEpisodes fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const BonusEpisodes&) const = default;
};

// The review account's episodes, which need no back-end: the sample course and its nine
// videos, their links enciphered as the back-end sends them.
BonusEpisodes sampleBonusEpisodes();

}  // namespace app::models
