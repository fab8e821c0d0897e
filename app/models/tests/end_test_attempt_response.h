#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The attempt the back-end recorded when an attempt ended: every value a required text, the two
// dates ISO-8601 date-times.
struct TestAttempt {
  using Moment = std::chrono::system_clock::time_point;

  std::string id;  // empty: no attempt was recorded
  std::string testId, userId;
  std::string isCompleted, isAttempted;  // "true" or "false"
  std::string answer, answerUrl, timeRemaining, marks;
  Moment startedOn{}, updatedOn{};

  static TestAttempt fromJson(const Json& map);
  // The eleven keys in their order, dates as "2024-01-31T10:15:00.000".
  Json toJson() const;
  bool operator==(const TestAttempt&) const = default;
};

struct TestAttemptData {
  TestAttempt testAttempt;

  static TestAttemptData fromJson(const Json& map);
  Json toJson() const;  // "test_attempt"
  bool operator==(const TestAttemptData&) const = default;
};

// The reply of the end of an attempt: all four keys required.
struct EndTestAttemptResponse {
  std::int64_t status = 0;
  std::string msg;
  TestAttemptData data;
  std::string message;

  static EndTestAttemptResponse fromJson(const Json& map);
  Json toJson() const;  // "status", "msg", "data", "message"
  bool operator==(const EndTestAttemptResponse&) const = default;
};

}  // namespace app::models
