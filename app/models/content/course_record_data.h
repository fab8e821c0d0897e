#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/content/course_recorded_links.h"
#include "app/models/json_read.h"

namespace app::models {

// One item of course content: a video, a document, a link, a test, a quiz, an image or a folder.
// Scalars are carried as they arrived (compare them through `textForm`); enciphered fields stay
// enciphered until used.
struct CourseRecordData {
  JsonValue id, parentId, title, materialType, fileLink;
  std::vector<CourseRecordedLiveStreamLink> livestreamLinks;
  JsonValue quorvelVersion;
  bool lowLatencyEnabled = false;
  JsonValue meetingId, meetingPassword, thumbnail, courseId, liveType, liveStatus, exam, subject, topic, concept_;  // `concept` is a C++ keyword
  JsonValue section, pdfLink, pdfLink2, dateAndTime, strtotime, downloadLink, downloadLink2;
  std::vector<CourseRecordedDownloadLink> downloadLinks;
  std::vector<JsonValue> links;
  JsonValue chatStatus, videoId, ytFlag, appStatus, recordingSchedule, recordingHls, mediaId, freeFlag;
  JsonValue openOutsideFlag, isPremiere, filter, filterName, specialCourse, quizTitleId, liveQuizId, saveFlag;
  JsonValue sortingparam, liveRewindEnable, embedUrl, videosCount, filesCount, testsCount, maxTimeAllowed;
  JsonValue duration, currentPosition, recordingType, videoPlayerToken, videoPlayerUrl, cookieKey, cookieValue;
  JsonValue isPurchased, testTitleId, studyMaterialLink, enableVideoDownload;
  // The alternative quality links (`encrypted_links`) the players offer for downloads; absent
  // or null gives none, and none is not written back.
  std::vector<CourseRecordedEncryptedLink> encryptedLinks;

  // Fails with JsonReadError when `livestream_links` or `links` is not a list, a link entry does
  // not read, `download_links` is neither a list nor null, or `low_latency_enabled` is not a
  // JSON boolean.
  static CourseRecordData fromJson(const Json& map);
  Json toJson() const;
  std::string toString() const;  // "Course Record Data(id: ..."

  static CourseRecordData fromFreeCourseRecordedData(const Json& entry);
  static CourseRecordData fromAudioData(std::string audioId);

  bool operator==(const CourseRecordData&) const = default;
};

// The envelope of the content lists.
struct CourseRecordResponse {
  std::int64_t status = 0;
  std::optional<std::string> msg;
  std::vector<CourseRecordData> data;
  std::string message;
  std::int64_t total = 0;

  static CourseRecordResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const CourseRecordResponse&) const = default;
};

}  // namespace app::models
