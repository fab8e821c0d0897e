#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/live/course_live_data.h"

namespace app::models {

// The reply of the student's live and upcoming classes. Strict: "status" a whole number, "msg"
// and "message" text, "data" a list of classes each read by CourseLiveData.
struct VideoTimetableResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<CourseLiveData> data;
  std::string message;

  static VideoTimetableResponse fromJson(const Json& map);
  Json toJson() const;  // "status", "msg", "data", "message"
  bool operator==(const VideoTimetableResponse&) const = default;
};

// One audio class. Every key is required text; `downloadLink` arrives enciphered.
struct AudioData {
  std::string id;  // also the id the player keeps the position under
  std::string link;  // the back-end's; never played
  std::string title;
  std::string dateAndTime;
  std::string liveStatus;
  std::string downloadLink;

  static AudioData fromJson(const Json& map);
  Json toJson() const;  // "id", "link", "title", "date_and_time", "live_status", "download_link"
  bool operator==(const AudioData&) const = default;
};

// The reply of the audio classes. Strict: "status" and "total" whole numbers, "msg" and
// "message" text, "data" a list of audio classes.
struct AudioResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<AudioData> data;
  std::string message;
  std::int64_t total = 0;

  static AudioResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const AudioResponse&) const = default;
};

// One short clip. Every key is optional; one that is present must be text.
struct VideoShortData {
  std::optional<std::string> id, language, imageUrl, videoUrl, sortingparam, addedOn, deleted;

  static VideoShortData fromJson(const Json& map);
  // "id", "language", "image_url", "video_url", "sortingparam", "added_on", "deleted"
  Json toJson() const;
  bool operator==(const VideoShortData&) const = default;
};

// The reply of the short clips: every key optional; "data", when there, a list of clips.
struct VideoShortsResponse {
  std::optional<std::int64_t> status;
  std::optional<std::string> message;
  std::optional<std::vector<VideoShortData>> data;
  std::optional<std::int64_t> total;

  static VideoShortsResponse fromJson(const Json& map);
  Json toJson() const;  // "data" only when there is a list
  bool operator==(const VideoShortsResponse&) const = default;
};

}  // namespace app::models
