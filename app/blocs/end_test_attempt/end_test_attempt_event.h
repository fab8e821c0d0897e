#pragma once

#include <string>
#include <variant>

#include "app/models/json_read.h"
#include "app/models/tests/test_answer_paper.h"

namespace app {

// Ends a normal attempt at the back-end; `body` is the request's map of texts.
struct LoadEndTestAttempt {
  models::JsonValue body;
  bool operator==(const LoadEndTestAttempt&) const = default;
};
// Ends a practice test of the test maker on the device: nothing is sent.
struct LoadTestMakerEndTestAttempt {
  models::TestAnswerPaper answerPaper;
  std::string timeRemaining;
  double marks = 0;
  bool operator==(const LoadTestMakerEndTestAttempt&) const = default;
};

using EndTestAttemptEvent = std::variant<LoadEndTestAttempt, LoadTestMakerEndTestAttempt>;

}  // namespace app
