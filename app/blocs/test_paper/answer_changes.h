#pragma once

#include <cstdint>
#include <optional>

#include "app/models/tests/question_option.h"
#include "app/models/tests/test_answer_paper.h"

namespace app {

// What a tap, a typed answer or "Clear Response" does to one question.
struct OptionChange {
  std::int64_t questionNumber = 0;
  std::optional<std::int64_t> optionNumber;  // 1-based
  bool selected = false;
  std::int64_t kind = 2;  // 2 answer, 1 clear
  std::optional<models::Option> typedOption;
};

// The changes an attempt makes to its answer paper, each giving a new paper in which only the
// question with that number (in the sections' questions, never their translations) differs.
models::TestAnswerPaper withOptionChange(const models::TestAnswerPaper& paper, const OptionChange& change);
// Marked for review (state 3); the options stay.
models::TestAnswerPaper withReviewMark(const models::TestAnswerPaper& paper, std::int64_t questionNumber);
// The seconds spent on the question so far.
models::TestAnswerPaper withTimeConsumed(const models::TestAnswerPaper& paper, std::int64_t questionNumber,
                                         std::int64_t seconds);

}  // namespace app
