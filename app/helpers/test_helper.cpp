#include "app/helpers/test_helper.h"

#include <functional>

#include "app/helpers/empty_tests.h"
#include "app/models/json.h"

namespace app {

using models::Json;
using models::JsonValue;
using models::Option;
using models::QuestionDetails;
using models::TestAnswerPaper;
using models::TestAnswerSection;
using models::TestQuestionPaperResponse;

namespace {

// The options of a row given as (text, image) pairs 1, 2, …; `pair` answers none past the end.
std::vector<Option> optionsOf(const std::function<std::optional<std::pair<std::optional<std::string>,
                                                                          std::optional<std::string>>>(int)>& pair) {
  std::vector<Option> options;
  for (int n = 1;; ++n) {
    auto values = pair(n);
    if (!values || (UIHelper::isStringNOE(values->first) && UIHelper::isStringNOE(values->second))) break;
    Option option;
    option.option = JsonValue(Json(values->first.value_or("")));
    option.optionImage = values->second.value_or("");
    option.optionNumber = n;
    option.optionval = JsonValue(Json(""));
    options.push_back(std::move(option));
  }
  return options;
}

std::vector<Option> optionsOf(const TestQuestionPaperResponse& row) {
  return optionsOf([&row](int n) -> std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>> {
    if (n > static_cast<int>(row.options.size())) return std::nullopt;
    return std::pair{std::optional(row.options[n - 1]), std::optional(row.optionImages[n - 1])};
  });
}

// What a paper row and a generated question share.
QuestionDetails questionOf(const TestQuestionPaperResponse& row, std::int64_t number) {
  QuestionDetails q;
  q.answer = row.answer;
  q.conceptName = row.conceptName;
  q.difficultyLevel = row.difficultyLevel;
  q.exam = row.exam;
  q.subject = row.subject;
  q.topic = row.topic;
  q.imageLink1 = row.imageLinks[0];
  q.imageLink2 = row.imageLinks[1];
  q.imageLink3 = row.imageLinks[2];
  q.negativeMarks = row.negativeMarks;
  q.positiveMarks = row.positiveMarks;
  q.question = row.question;
  q.questionId = row.id;
  q.questionNumber = number;
  q.questionType = row.questionType;
  q.reportCount = row.reportCount;
  q.timeConsumed = 0;
  q.questionHeading = row.questionHeading;
  q.questionUiType = row.questionUiType;
  q.directive = row.directive;
  q.testSeriesId = row.testSeriesId;
  q.testId = row.testId;
  q.solutionText = row.solutionText;
  return q;
}

}  // namespace

std::vector<Option> TestHelper::getOptionsList(const Json& row) const {
  return optionsOf([&row](int n) -> std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>> {
    const auto number = std::to_string(n);
    return std::pair{models::readText(row, "option_" + number), models::readText(row, "option_image_" + number)};
  });
}

std::vector<QuestionDetails> TestHelper::getQuestionDetailsList(const std::vector<TestQuestionPaperResponse>& rows,
                                                                std::int64_t firstNumber) const {
  std::vector<QuestionDetails> questions;
  questions.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QuestionDetails q = questionOf(rows[i], firstNumber + static_cast<std::int64_t>(i));
    q.state = 1;
    q.options = optionsOf(rows[i]);
    questions.push_back(std::move(q));
  }
  return questions;
}

QuestionDetails TestHelper::convertToQuestionDetails(const TestQuestionPaperResponse& row, std::int64_t number) const {
  QuestionDetails q = questionOf(row, number);
  q.state = 0;
  q.solutionHeading = row.solutionHeading;
  q.solutionImage1 = row.solutionImage1;
  q.solutionImage2 = row.solutionImage2;
  q.solutionVideo = row.solutionVideo;
  // Option 1 always; 2 to 5 keep their own numbers when one before them is empty.
  for (std::size_t i = 0; i < 5; ++i) {
    if (i > 0 && row.options[i].empty()) continue;
    Option option;
    option.option = JsonValue(Json(row.options[i]));
    option.optionImage = row.optionImages[i];
    option.optionNumber = static_cast<std::int64_t>(i + 1);
    option.optionval = option.option;
    q.options.push_back(std::move(option));
  }
  return q;
}

std::string TestHelper::getTestSectionIdFromCurrentQuestion(std::int64_t questionNumber, const TestAnswerPaper& paper) const {
  auto section = getTestSectionFromCurrentQuestion(questionNumber, paper);
  return section ? section->sectionId : "";
}

std::optional<TestAnswerSection> TestHelper::getTestSectionFromCurrentQuestion(std::int64_t questionNumber,
                                                                               const TestAnswerPaper& paper) const {
  for (const auto& section : paper.testSections)
    for (const auto& question : section.questions)
      if (question.questionNumber == questionNumber) return section;
  return std::nullopt;
}

bool TestHelper::isSectionChanged(std::int64_t questionNumber, bool forward, const TestAnswerPaper& paper) const {
  const auto current = getTestSectionIdFromCurrentQuestion(questionNumber, paper);
  return current != getTestSectionIdFromCurrentQuestion(questionNumber + (forward ? 1 : -1), paper);
}

bool TestHelper::isMaxQuestionAttempted(std::int64_t questionNumber, const TestAnswerSection& section,
                                        const TestAnswerPaper& paper) const {
  if (section.maxQuestion <= 0) return false;
  std::int64_t answered = 0;
  bool thisOneAnswered = false;
  for (const auto& each : paper.testSections) {
    if (each.sectionId != section.sectionId) continue;
    for (const auto& question : each.questions) {
      if (!question.isAnswered()) continue;
      ++answered;
      if (question.questionNumber == questionNumber) thisOneAnswered = true;
    }
  }
  return answered >= section.maxQuestion && !thisOneAnswered;
}

}  // namespace app
