/*
 * The event that moves to another question; its number defaults to 1, the first question.
 */
#pragma once

#include <cstdint>
#include <variant>

namespace app {

struct UpdateCurrentQuestionNumberEvent {
  std::int64_t currQuestionNumber = 1;
  bool operator==(const UpdateCurrentQuestionNumberEvent&) const = default;
};

using QuestionNumberEvent = std::variant<UpdateCurrentQuestionNumberEvent>;

}  // namespace app
