#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One featured video. Every key is a required text; `published` must read as a date-time.
struct FeaturedClassData {
  std::string id;
  std::string link;  // a video address or a bare YouTube id
  std::string title;
  std::string dateAndTime;
  std::string liveStatus;
  std::string downloadLink;
  std::string views;
  std::string likes;
  std::string videoid;
  std::chrono::system_clock::time_point published;
  std::string duration;

  static FeaturedClassData fromJson(const Json& map);
  // The eleven keys in their order; `published` in ISO-8601 local form.
  Json toJson() const;
  bool operator==(const FeaturedClassData&) const = default;
};

// The reply of "get/live_classv2": every key required.
struct FeaturedClassResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<FeaturedClassData> data;
  std::string message;
  std::int64_t total = 0;

  static FeaturedClassResponse fromJson(const Json& map);
  // "status", "msg", "data", "message", "total".
  Json toJson() const;
  bool operator==(const FeaturedClassResponse&) const = default;
};

}  // namespace app::models
