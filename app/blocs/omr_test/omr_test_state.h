#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "app/blocs/omr_test/omr_test_event.h"

namespace app {

struct OmrTestInitial {
  bool operator==(const OmrTestInitial&) const = default;
};
struct LoadingOmr {
  bool operator==(const LoadingOmr&) const = default;
};
// Equal for the same record (by identity) and the same question.
struct QuestionLoaded {
  OmrTestRef test;
  std::size_t index = 0;
  bool operator==(const QuestionLoaded&) const = default;
};
struct TestSummaryLoaded {
  std::size_t index = 0;
  OmrTestRef test;
  std::string answered, notAnswered;
  bool operator==(const TestSummaryLoaded&) const = default;
};
struct SubmittingTest {
  bool operator==(const SubmittingTest&) const = default;
};
// The start, reattempt or submission failed: the attempt stays as it was stored, and the
// student may leave the paper.
struct OmrTestFailed {
  std::string message;
  bool submitting = false;  // a submission failed (else the start)
  bool operator==(const OmrTestFailed&) const = default;
};

using OmrTestState = std::variant<OmrTestInitial, LoadingOmr, QuestionLoaded, TestSummaryLoaded, SubmittingTest, OmrTestFailed>;

// While one of these holds, the attempt runs: answers and countdown stores land, and a
// submission is taken.
bool isAttemptRunning(const OmrTestState& state);

}  // namespace app
