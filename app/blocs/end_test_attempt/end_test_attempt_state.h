/*
 * The states of ending an attempt: idle, loading, then a record or an error.
 */
#pragma once

#include <variant>

#include "app/models/tests/end_test_attempt_response.h"

namespace app {

struct EndTestAttemptInitial {
  bool operator==(const EndTestAttemptInitial&) const = default;
};
struct EndTestAttemptLoading {
  bool operator==(const EndTestAttemptLoading&) const = default;
};
// Holds the back-end's reply, whose id is then not empty, or the record built on the device for a
// practice test.
struct EndTestAttemptLoaded {
  models::TestAttempt testAttempt;
  bool operator==(const EndTestAttemptLoaded&) const = default;
};
struct EndTestAttemptError {
  bool operator==(const EndTestAttemptError&) const = default;
};

using EndTestAttemptState = std::variant<EndTestAttemptInitial, EndTestAttemptLoading, EndTestAttemptLoaded, EndTestAttemptError>;

}  // namespace app
