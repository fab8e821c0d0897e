#pragma once

#include <cstdint>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// What "get/canviewvideo" allows: the remaining time, shown when not empty.
struct VideoRestrictionDataModel {
  std::string timeLeft;
  std::int64_t videoViewsLeft = 0;  // parsed from its text form; 0 when absent or not a number

  // `time_left` must be text (JsonReadError otherwise).
  static VideoRestrictionDataModel fromJson(const Json& map);
  Json toJson() const;  // time_left, video_views_left
  bool operator==(const VideoRestrictionDataModel&) const = default;
};

struct VideoRestrictionResponseModel {
  std::int64_t status = 0;
  std::string message;
  VideoRestrictionDataModel data;

  // `status` (whole number), `message` (text) and `data` (map) are required.
  static VideoRestrictionResponseModel fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const VideoRestrictionResponseModel&) const = default;
};

}  // namespace app::models
