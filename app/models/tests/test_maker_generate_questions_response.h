#pragma once

#include <cstdint>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The reply of a practice test's generation: status, msg and message required; `data` (on
// success {questions, sections}) taken as it comes, null when absent.
struct TestMakerGenerateQuestionsResponse {
  std::int64_t status = 0;  // 200 when the test was made
  std::string msg;
  JsonValue data;
  std::string message;  // shown when the generation failed

  static TestMakerGenerateQuestionsResponse fromJson(const Json& map);
  Json toJson() const;  // "status", "msg", "data", "message"
  bool operator==(const TestMakerGenerateQuestionsResponse&) const = default;
};

}  // namespace app::models
