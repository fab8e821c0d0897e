#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The free-course catalogue's items. Every key is required: a missing key or a value of another
// type fails the whole reply that holds the item.

struct FreeCoursesExamData {
  std::string id, examName, examCategory, examLogo, sortingparam;
  std::int64_t totalvideos = 0;  // exams without free videos are not listed

  static FreeCoursesExamData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FreeCoursesExamData&) const = default;
};

struct FreeCourseSubjectData {
  std::string subjectid, subjectname, subjectlogo, sortingparam;

  static FreeCourseSubjectData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FreeCourseSubjectData&) const = default;
};

struct FreeCourseTopicData {
  std::string topicid, topicname, topiclogo, sortingparam;

  static FreeCourseTopicData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FreeCourseTopicData&) const = default;
};

// The keys a recorded and a live or upcoming item share. `fileLink`, `downloadLink` and
// `ypdfLink` arrive enciphered and are deciphered when tapped.
struct FreeCourseItemFields {
  std::string id, title, materialType, fileLink, thumbnail, liveStatus, examId, subject, topic, concept_, section;
  std::string dateAndTime, downloadLink, recordingSchedule, ypdfLink, saveFlag;
  bool operator==(const FreeCourseItemFields&) const = default;
};

struct FreeCourseRecordedData : FreeCourseItemFields {
  std::string ypdfLink2;

  static FreeCourseRecordedData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FreeCourseRecordedData&) const = default;
};

struct FreeCourseLiveUpcomingData : FreeCourseItemFields {
  std::optional<std::int64_t> strtotime;  // absent or null reads as none

  bool isLive() const { return liveStatus == "1"; }
  static FreeCourseLiveUpcomingData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FreeCourseLiveUpcomingData&) const = default;
};

}  // namespace app::models
