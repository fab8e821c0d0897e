#pragma once

#include <cstdint>
#include <variant>

namespace app {

// One false flag per question of the attempt that starts.
struct InitiateListEvent {
  std::int64_t questionCount = 0;
  bool operator==(const InitiateListEvent&) const = default;
};
struct MarkQuestionAsAttempted {
  std::int64_t questionNumber = 0;  // 1-based
  bool attempted = false;
  bool operator==(const MarkQuestionAsAttempted&) const = default;
};

using IsAttemptedEvent = std::variant<InitiateListEvent, MarkQuestionAsAttempted>;

}  // namespace app
