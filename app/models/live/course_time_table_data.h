#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One entry of a course's time table: the keys of a live class, every one required and strictly
// typed (a missing key, a null or a value of another kind fails the whole table).
struct CourseTimeTableData {
  std::string id, title, materialType, fileLink;
  std::vector<JsonValue> livestreamLinks;
  bool lowLatencyEnabled = false;
  std::string meetingId, meetingPassword, thumbnail, courseId, liveType, liveStatus, exam, subject, topic, concept_;
  std::string section, pdfLink, pdfLink2, dateAndTime;
  std::int64_t strtotime = 0;
  std::string downloadLink, downloadLink2;
  std::vector<JsonValue> downloadLinks, links;
  std::string embedUrl, chatStatus, videoId;
  std::int64_t ytFlag = 0;
  std::string appStatus, recordingSchedule, recordingHls, mediaId, freeFlag, openOutsideFlag, isPremiere, filter, filterName;
  JsonValue specialCourse;
  std::string quizTitleId, liveQuizId, saveFlag, sortingparam, liveRewindEnable;

  static CourseTimeTableData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const CourseTimeTableData&) const = default;
};

struct CourseTimeTableResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<CourseTimeTableData> data;
  std::string message;
  std::int64_t total = 0;

  static CourseTimeTableResponse fromJson(const Json& map);  // every key required
  Json toJson() const;
  bool operator==(const CourseTimeTableResponse&) const = default;
};

}  // namespace app::models
