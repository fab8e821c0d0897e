#include "app/blocs/test_paper/answer_changes.h"

#include <functional>

#include "app/helpers/test_helper.h"
#include "app/models/json.h"

namespace app {

using models::Json;
using models::JsonValue;
using models::Option;
using models::QuestionDetails;
using models::TestAnswerPaper;

namespace {

// A new paper in which every question numbered `number` is replaced by `change` of it.
TestAnswerPaper withQuestion(const TestAnswerPaper& paper, std::int64_t number,
                             const std::function<QuestionDetails(const QuestionDetails&)>& change) {
  auto sections = paper.testSections;
  for (auto& section : sections)
    for (auto& question : section.questions)
      if (question.questionNumber == number) question = change(question);
  return paper.copyWith({.testSections = std::move(sections)});
}

std::string bodyText(const JsonValue& body) { return models::asText(body.json()).value_or(""); }

// A typed answer replaces the previous one: right, it is kept in the one option, which is
// selected; wrong, it follows that option as an option of its own.
std::vector<Option> withTypedAnswer(std::vector<Option> options, Option typed) {
  std::erase_if(options, [](const Option& option) { return option.isTypedAnswer; });
  if (options.empty()) return options;
  Option& first = options.front();
  const auto text = bodyText(typed.option);
  if (TestHelper().isCorrectSubjectiveAnswer(bodyText(first.option), text)) {
    first.optionval = JsonValue(Json(text));
    first.selected = true;
  } else {
    first.selected = false;
    typed.isTypedAnswer = true;
    options.insert(options.begin() + 1, std::move(typed));
  }
  return options;
}

QuestionDetails changed(const QuestionDetails& q, const OptionChange& change) {
  auto options = q.options;
  const bool typedQuestion = q.isSubjectiveQuestion();
  if (typedQuestion && change.typedOption) {
    options = withTypedAnswer(std::move(options), *change.typedOption);
  } else if (typedQuestion && change.kind == 1) {
    std::erase_if(options, [](const Option& option) { return option.isTypedAnswer; });
    for (auto& option : options) option.selected = false;
  }
  const std::int64_t state = change.selected ? change.kind : 1;

  QuestionDetails result = q.copyWith({.state = state});
  if (change.typedOption && result.copyWith({.options = options}).isSubjectiveQuestion()) {
    result.options = std::move(options);
    return result;
  }
  result.options.clear();
  for (const auto& option : options) {
    bool selected = false;
    if (change.kind != 1 && change.optionNumber && option.optionNumber == *change.optionNumber)
      selected = change.selected;
    else if (change.kind != 1 && q.questionType == "2")
      selected = option.selected;
    result.options.push_back(option.copyWith(selected));
  }
  return result;
}

}  // namespace

TestAnswerPaper withOptionChange(const TestAnswerPaper& paper, const OptionChange& change) {
  return withQuestion(paper, change.questionNumber, [&change](const QuestionDetails& q) { return changed(q, change); });
}

TestAnswerPaper withReviewMark(const TestAnswerPaper& paper, std::int64_t questionNumber) {
  return withQuestion(paper, questionNumber, [](const QuestionDetails& q) { return q.copyWith({.state = 3}); });
}

TestAnswerPaper withTimeConsumed(const TestAnswerPaper& paper, std::int64_t questionNumber, std::int64_t seconds) {
  return withQuestion(paper, questionNumber,
                      [seconds](const QuestionDetails& q) { return q.copyWith({.timeConsumed = seconds}); });
}

}  // namespace app
