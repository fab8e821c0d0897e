#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/content/course_record_data.h"
#include "app/models/content/course_recorded_links.h"
#include "app/models/json_read.h"

namespace app::models {

struct ChatData;

// One live or upcoming class. Scalars are carried as they arrived (compare them through
// `textForm`); the three lists and `low_latency_enabled` are required.
struct CourseLiveData {
  JsonValue id, title, materialType, fileLink;
  std::vector<CourseRecordedLiveStreamLink> livestreamLinks;
  bool lowLatencyEnabled = false;
  JsonValue meetingId, meetingPassword, thumbnail, courseId, liveType, liveStatus, exam, subject, topic, concept_;
  JsonValue section, pdfLink, pdfLink2, dateAndTime, strtotime, downloadLink, downloadLink2;
  std::vector<JsonValue> downloadLinks, links;
  JsonValue chatStatus, videoId, ytFlag, appStatus, recordingSchedule, recordingHls, mediaId, freeFlag;
  JsonValue openOutsideFlag, isPremiere, filter, filterName, specialCourse, quizTitleId, liveQuizId, saveFlag;
  JsonValue sortingparam, liveRewindEnable, embedUrl;
  std::optional<std::string> cookieKey, cookieValue, videoPlayerToken, videoPlayerUrl;
  JsonValue folderWiseCourse, isPurchased;

  // Fails with JsonReadError when a list key does not hold a list, a stream link does not read
  // or `low_latency_enabled` is not a JSON boolean.
  static CourseLiveData fromJson(const Json& map);
  // The institute chat's live-class announcement. It carries "is_purchased" false, so opening it
  // goes through the purchase check like any class of a course not bought.
  static CourseLiveData fromChat(const ChatData& chat);
  Json toJson() const;
  bool isBought() const;  // "is_purchased" reads "1"
  bool operator==(const CourseLiveData&) const = default;
};

struct CourseLiveUpcomingData {
  std::vector<CourseLiveData> upcoming;
  std::vector<CourseLiveData> live;

  static CourseLiveUpcomingData fromJson(const Json& map);  // both lists required
  Json toJson() const;                                      // upcoming, live
  bool operator==(const CourseLiveUpcomingData&) const = default;
};

struct CourseLiveUpcomingResponse {
  std::int64_t status = 0;
  std::optional<std::string> msg;
  CourseLiveUpcomingData data;
  std::string message;
  std::int64_t total = 0;

  static CourseLiveUpcomingResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const CourseLiveUpcomingResponse&) const = default;
};

struct CourseRecordedUpcomingData {
  std::vector<CourseLiveData> upcoming;
  std::vector<CourseRecordData> recorded;

  static CourseRecordedUpcomingData fromJson(const Json& map);  // both lists required
  Json toJson() const;                                          // upcoming, recorded
  bool operator==(const CourseRecordedUpcomingData&) const = default;
};

struct CourseRecordedUpcomingResponse {
  std::int64_t status = 0;
  std::string msg;
  CourseRecordedUpcomingData data;
  std::string message;
  std::int64_t total = 0;

  static CourseRecordedUpcomingResponse fromJson(const Json& map);  // every key required
  Json toJson() const;
  bool operator==(const CourseRecordedUpcomingResponse&) const = default;
};

}  // namespace app::models
