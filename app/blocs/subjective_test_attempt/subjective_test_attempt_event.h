#pragma once

#include <string>
#include <variant>

#include "app/models/subjective/subjective_test_attempt.h"

namespace app {

struct LoadSubjectiveTestAttemptEvent {
  std::string testId;
  bool operator==(const LoadSubjectiveTestAttemptEvent&) const = default;
};
// Opens the answer form again over an existing attempt; nothing is sent.
struct ReattemptSubjectiveTestEvent {
  models::SubjectiveTestAttemptResponse response;
  bool operator==(const ReattemptSubjectiveTestEvent&) const = default;
};

using SubjectiveTestAttemptEvent = std::variant<LoadSubjectiveTestAttemptEvent, ReattemptSubjectiveTestEvent>;

}  // namespace app
