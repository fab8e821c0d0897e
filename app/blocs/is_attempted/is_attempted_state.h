#pragma once

#include <variant>
#include <vector>

namespace app {

// Flag i belongs to question number i + 1.
struct IsQuestionAttemptedState {
  std::vector<bool> attemptedFlags;
  bool operator==(const IsQuestionAttemptedState&) const = default;
};

using IsAttemptedState = std::variant<IsQuestionAttemptedState>;

}  // namespace app
