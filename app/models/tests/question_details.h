#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/tests/question_option.h"

namespace app::models {

// The values QuestionDetails::copyWith replaces; the others are copied.
struct QuestionDetailsChanges {
  std::optional<std::vector<Option>> options;
  std::optional<std::int64_t> questionNumber;
  std::optional<std::int64_t> state;
  std::optional<std::string> testId;
  std::optional<std::string> testSeriesId;
  std::optional<std::int64_t> timeConsumed;
};

// One question of an answer paper with what the student did with it; also the app's saved
// questions. The texts are required, except where they default or may be null.
struct QuestionDetails {
  std::string answer;  // the 1-based numbers of the correct options, joined by ","
  std::string conceptName, difficultyLevel, exam, subject, topic;
  std::string imageLink1, imageLink2, imageLink3;
  std::string negativeMarks, positiveMarks;
  std::string question;
  std::string questionId;
  std::int64_t questionNumber = 0;  // 1-based across the whole test, in display order
  std::string questionType;         // "2": several options may be chosen
  std::string reportCount;
  std::int64_t state = 1;  // 1 not answered, 2 answered, 3 marked for review; 0 untouched (as 1)
  std::vector<Option> options;
  std::int64_t timeConsumed = 0;  // seconds over all visits
  std::string questionHeading;
  JsonValue questionUiType;
  std::optional<std::string> directive;
  std::optional<std::string> testSeriesId;
  std::optional<std::string> testId;
  std::optional<std::string> solutionText, solutionHeading, solutionImage1, solutionImage2, solutionVideo;

  // `state` may be a number or a numeric text; `time_consumed` defaults to 0 and
  // `question_heading` to "". Fails with JsonReadError otherwise.
  static QuestionDetails fromJson(const Json& map);
  // The twenty-nine keys, "question_ui_type" first.
  Json toJson() const;
  QuestionDetails copyWith(QuestionDetailsChanges changes) const;

  // A typed-answer question: exactly one option (typed answers aside) has a non-blank body, and
  // the option that `answer` names has one. An `answer` that names no option gives false.
  bool isSubjectiveQuestion() const;
  // The first selected option.
  std::optional<Option> isAnswered() const;

  // "QuestionDetails(answer: …, concept: …, …)".
  std::string toString() const;
  bool operator==(const QuestionDetails&) const = default;
};

}  // namespace app::models
