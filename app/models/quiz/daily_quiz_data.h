#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One exam tab of the daily quiz.
struct DailyQuizData {
  std::string exam;  // required text

  static DailyQuizData fromJson(const Json& map);
  Json toJson() const;  // {"exam"}
  bool operator==(const DailyQuizData&) const = default;
};

// The reply of "get/quizuniqueexams": every key required.
struct DailyQuizResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<DailyQuizData> data;
  std::string message;

  static DailyQuizResponse fromJson(const Json& map);
  // "status", "msg", "data", "message".
  Json toJson() const;
  bool operator==(const DailyQuizResponse&) const = default;
};

}  // namespace app::models
