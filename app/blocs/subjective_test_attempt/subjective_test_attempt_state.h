/*
 * The states that a load or a reattempt moves through. Only the loaded state carries an attempt,
 * and the lack of one is a state of its own, distinct from a failed request.
 */
#pragma once

#include <string>
#include <variant>

#include "app/models/subjective/subjective_test_attempt.h"

namespace app {

struct SubjectiveTestAttemptsInitial {
  bool operator==(const SubjectiveTestAttemptsInitial&) const = default;
};
struct SubjectiveTestAttemptLoading {
  bool operator==(const SubjectiveTestAttemptLoading&) const = default;
};
struct SubjectiveTestAttemptLoaded {
  // After a load this is the server's reply, emitted only if its result is present; after a
  // reattempt it is the response from the event.
  models::SubjectiveTestAttemptResponse response;
  bool reattempt = false;  // the answer form is shown although an attempt exists
  bool operator==(const SubjectiveTestAttemptLoaded&) const = default;
};
// No attempt exists for this student and test.
struct SubjectiveTestAttemptNoData {
  bool operator==(const SubjectiveTestAttemptNoData&) const = default;
};
struct SubjectiveTestAttemptError {
  std::string message;
  bool operator==(const SubjectiveTestAttemptError&) const = default;
};

using SubjectiveTestAttemptState = std::variant<SubjectiveTestAttemptsInitial, SubjectiveTestAttemptLoading, SubjectiveTestAttemptLoaded,
                                                SubjectiveTestAttemptNoData, SubjectiveTestAttemptError>;

}  // namespace app
