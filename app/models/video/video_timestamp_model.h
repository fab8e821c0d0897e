#pragma once

#include <string>

#include "app/models/json_read.h"

namespace app::models {

// A labelled point in a recorded video; the times are whole seconds as text.
struct VideoTimestampModel {
  std::string fromTime;
  std::string toTime;
  std::string title;

  // All three keys are required text (JsonReadError otherwise).
  static VideoTimestampModel fromJson(const Json& map);
  Json toJson() const;  // from_time, to_time, title
  bool operator==(const VideoTimestampModel&) const = default;
};

// One quality of a streamed video: its label and the link to play.
struct RecordedVideoQualityModel {
  std::string quality;
  std::string link;
  bool operator==(const RecordedVideoQualityModel&) const = default;
};

}  // namespace app::models
