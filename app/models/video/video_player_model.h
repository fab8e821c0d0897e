#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/content/course_recorded_links.h"

namespace app::models {

// What a recorded-video player is opened with. Never changed after it is made.
struct VideoPlayerModel {
  std::optional<std::string> id, courseId, ytFlag, chatId, videoId;
  std::string url;  // empty while a quality is still to be chosen
  std::string title;
  std::optional<std::string> image, recordingType;
  std::optional<std::vector<CourseRecordedEncryptedLink>> alternativeLinks;
  std::optional<std::string> mpdLink;  // played instead of `url` when `isDrm`
  bool isDrm = false;

  VideoPlayerModel copyWith(std::string newUrl) const;
  std::string toString() const;  // debug lines only
  bool operator==(const VideoPlayerModel&) const = default;
};

// What a live-class player is opened with.
struct LiveVideoPlayerModel {
  std::optional<std::string> id, courseId, ytFlag, chatId, videoId;
  std::string url;  // empty while a stream is still to be chosen
  std::optional<std::string> title, image;
  std::optional<std::string> liveRewindEnable;   // "1": the rewind player
  std::string recordingSchedule;                 // empty: no chat
  std::optional<std::string> chatStatus, videoPlayerUrl, videoPlayerToken, cookieValue, cookieKey;

  LiveVideoPlayerModel copyWith(std::string newUrl) const;
  std::string toString() const;  // debug lines only
  bool operator==(const LiveVideoPlayerModel&) const = default;
};

}  // namespace app::models
