#pragma once

#include <cstdint>
#include <string>

#include "app/models/json_read.h"
#include "app/models/tests/end_test_attempt_response.h"

namespace app::models {

// The attempt the back-end keeps: the ended attempt's keys and three of revaluation, every
// one a required text, the two dates ISO-8601 date-times.
struct TestResultAttempt : TestAttempt {
  std::string isRevaluated, deleted, updatedMarks;

  static TestResultAttempt fromJson(const Json& map);
  // The fourteen keys in their order, dates as "2024-01-31T10:15:00.000".
  Json toJson() const;
  bool operator==(const TestResultAttempt&) const = default;
};

// An attempt with its question papers' whole addresses ("" when there is none).
struct TestResultResponseData {
  TestResultAttempt testAttempt;
  std::string questions, questions2;

  static TestResultResponseData fromJson(const Json& map);
  Json toJson() const;  // "test_attempt", "questions", "questions2"
  bool operator==(const TestResultResponseData&) const = default;
};

// The reply of the attempt record: all four keys required.
struct TestResultResponse {
  std::int64_t status = 0;
  std::string msg;
  TestResultResponseData data;
  std::string message;

  static TestResultResponse fromJson(const Json& map);
  Json toJson() const;  // "status", "msg", "data", "message"
  bool operator==(const TestResultResponse&) const = default;
};

}  // namespace app::models
