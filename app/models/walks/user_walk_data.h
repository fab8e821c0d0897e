#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One walk as the back-end lists it. Strict: every key must be present as text, and `datetime`
// must be a date-time (JsonReadError otherwise).
struct UserWalkData {
  std::string id;
  std::string userId;
  std::string noOfSteps;    // decimal text
  std::string walkingTime;  // whole seconds, decimal text
  std::chrono::system_clock::time_point datetime;
  std::string enable;

  static UserWalkData fromJson(const Json& map);
  Json toJson() const;  // the same keys, `datetime` in ISO 8601
  bool operator==(const UserWalkData&) const = default;
};

// The walk list's envelope. Strict: `status` a number, `msg` and `message` texts, `data` a list.
struct UserWalkingDataModel {
  std::int64_t status = 0;
  std::string msg;
  std::vector<UserWalkData> data;
  std::string message;

  static UserWalkingDataModel fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const UserWalkingDataModel&) const = default;
};

// How a walk's time reads on its tile: "45 seconds", "2.0 min", "2 min 5 secs".
std::string walkingTimeText(const std::string& walkingTime);

}  // namespace app::models
