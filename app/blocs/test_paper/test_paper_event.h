#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/blocs/test_paper/kept_attempt.h"
#include "app/models/json_read.h"
#include "app/models/tests/question_option.h"
#include "app/models/tests/test_answer_paper.h"
#include "app/models/tests/test_title_data.h"

namespace app {

// Build the answer paper of a normal attempt once its question rows are in.
struct GetJsonModelEvent {
  models::TestTitleData testTitleData;
  std::optional<KeptAttempt> resume{};  // the kept attempt it goes on with, shuffled as it was
  bool operator==(const GetJsonModelEvent&) const = default;
};
// Build the answer paper of a practice test from its generated sections.
struct GetTestMakerJsonModelEvent {
  models::TestTitleData testTitleData;
  std::string marks;  // the sum of the questions' marks as a decimal text ("40.0")
  std::vector<models::TestAnswerSection> sections;
  bool operator==(const GetTestMakerJsonModelEvent&) const = default;
};
// Fetch the question paper at its full address.
struct UpdateQuestionDetailsEvent {
  std::string questionsUrl;
  bool operator==(const UpdateQuestionDetailsEvent&) const = default;
};
// Fetch the second-language paper; "" when the test has none.
struct UpdateTranslationQuestionDetailsEvent {
  std::string questionsUrl;
  bool operator==(const UpdateTranslationQuestionDetailsEvent&) const = default;
};
// A tap on an option, a typed answer, or "Clear Response" (kind 1).
struct UpdateOptionEvent {
  std::int64_t questionNumber = 0;
  std::optional<std::int64_t> optionNumber;  // 1-based
  bool selected = false;
  std::int64_t kind = 2;  // 2 answer, 1 clear
  std::optional<models::Option> typedOption;
  models::TestAnswerPaper answerPaper;  // as its sender last saw it
  bool operator==(const UpdateOptionEvent&) const = default;
};
// Marked for review.
struct UpdateQuestionStateEvent {
  std::int64_t questionNumber = 0;
  std::int64_t state = 3;
  models::TestAnswerPaper answerPaper;
  bool operator==(const UpdateQuestionStateEvent&) const = default;
};
// The stopwatch's running total for a question, once a second.
struct UpdateTimeConsumedEvent {
  std::int64_t questionNumber = 0;
  std::int64_t timeConsumed = 0;  // seconds
  models::TestAnswerPaper answerPaper;
  bool operator==(const UpdateTimeConsumedEvent&) const = default;
};
// The seconds left when the attempt is submitted.
struct UpdateTotalTimeRemainingEvent {
  std::int64_t timeRemaining = 0;
  models::TestAnswerPaper answerPaper;
  bool operator==(const UpdateTotalTimeRemainingEvent&) const = default;
};
struct UpdateTestsubmissionEvent {
  bool submitted = false;
  bool operator==(const UpdateTestsubmissionEvent&) const = default;
};
// Ask the back-end for a practice test: test_series_id, test_sections, total_time.
struct GenerateTestMakerQuestionsEvent {
  models::JsonValue testMakerRequest;
  bool operator==(const GenerateTestMakerQuestionsEvent&) const = default;
};

using TestPaperEvent =
    std::variant<GetJsonModelEvent, GetTestMakerJsonModelEvent, UpdateQuestionDetailsEvent,
                 UpdateTranslationQuestionDetailsEvent, UpdateOptionEvent, UpdateQuestionStateEvent,
                 UpdateTimeConsumedEvent, UpdateTotalTimeRemainingEvent, UpdateTestsubmissionEvent,
                 GenerateTestMakerQuestionsEvent>;

}  // namespace app
