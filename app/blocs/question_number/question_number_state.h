#pragma once

#include <cstdint>
#include <variant>

namespace app {

// 1-based; the page of question n has index n - 1.
struct CurrentQuestionNumberState {
  std::int64_t currentQuestionNumber = 1;
  bool operator==(const CurrentQuestionNumberState&) const = default;
};

using QuestionNumberState = std::variant<CurrentQuestionNumberState>;

}  // namespace app
