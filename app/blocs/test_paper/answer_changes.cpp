/*
 * Builds changed copies of a test paper and turns the work on it into a record that can be stored.
 * Edits to one question go through withQuestion and leave the given paper untouched.
 * KeptAttempt::of collects the answers, toJson and fromJson carry them through JSON, and appliedTo
 * lays them over a paper again by question id. Since of fills in the answers alone, the question,
 * seed and clock are the caller's to set.
 */
#include "app/blocs/test_paper/answer_changes.h"
#include "app/blocs/test_paper/kept_attempt.h"

#include <functional>
#include <map>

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
  // Edits go to this copy; a number that matches no question changes nothing.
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
  // Earlier typed answers go first, so at most one is left however often the student retypes.
  std::erase_if(options, [](const Option& option) { return option.isTypedAnswer; });
  if (options.empty()) return options;
  Option& first = options.front();
  const auto text = bodyText(typed.option);
  if (TestHelper().isCorrectSubjectiveAnswer(bodyText(first.option), text)) {
    // The typed text goes into optionval, leaving the option's own text as the answer to compare
    // with next time.
    first.optionval = JsonValue(Json(text));
    first.selected = true;
  } else {
    first.selected = false;
    typed.isTypedAnswer = true;
    // Position 1 keeps the expected answer in front, where the next comparison looks for it: [A]
    // with a wrong B becomes [A, B].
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
    // Kind 1 without a typed option clears the question: typed answers go and the rest are
    // unselected.
    std::erase_if(options, [](const Option& option) { return option.isTypedAnswer; });
    for (auto& option : options) option.selected = false;
  }
  // Deselecting gives state 1 whatever the kind: kind 2 gives 2 when selected and 1 when not.
  const std::int64_t state = change.selected ? change.kind : 1;

  QuestionDetails result = q.copyWith({.state = state});
  // The test runs on a copy that has the new options. If it holds, they are stored as built,
  // because the loop below would recompute their selected flags.
  if (change.typedOption && result.copyWith({.options = options}).isSubjectiveQuestion()) {
    result.options = std::move(options);
    return result;
  }
  result.options.clear();
  for (const auto& option : options) {
    bool selected = false;
    // The named option takes the new flag; the others keep theirs only for type "2". With option 1
    // selected, choosing 2 leaves both selected for type "2" and only 2 for other types. Kind 1
    // clears them all.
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

// ---- the kept record of the work on a paper

namespace {

// A null or empty-string value does not count as an answer.
bool touchedQuestion(const models::QuestionDetails& question) {
  for (const auto& option : question.options)
    if (option.selected || (!option.optionval.json().is_null() && option.optionval.json() != "")) return true;
  return false;
}

}  // namespace

std::string keptTestItem(const std::string& testId) { return "TEST-" + testId; }

KeptAttempt KeptAttempt::of(const TestAnswerPaper& paper) {
  KeptAttempt kept;
  for (const auto& section : paper.testSections)
    for (const auto& question : section.questions) {
      Answer answer{.questionId = question.questionId, .state = question.state, .timeConsumed = question.timeConsumed};
      // Left unset for an untouched question, which tells appliedTo to keep the paper's own
      // options.
      if (touchedQuestion(question)) answer.options = question.options;
      kept.answers.push_back(std::move(answer));
    }
  return kept;
}

TestAnswerPaper KeptAttempt::appliedTo(TestAnswerPaper paper) const {
  // Points into answers, so nothing is copied; of two answers with the same id, the later wins.
  std::map<std::string, const Answer*> byId;
  for (const auto& answer : answers) byId[answer.questionId] = &answer;
  for (auto& section : paper.testSections)
    for (auto& question : section.questions) {
      const auto found = byId.find(question.questionId);
      if (found == byId.end()) continue;
      const Answer& answer = *found->second;
      question.state = answer.state;
      question.timeConsumed = answer.timeConsumed;
      if (!answer.options) continue;
      // Counted before the kept options overwrite the list: with 1 option of its own and 2 kept,
      // index 1 is marked as typed.
      const std::size_t own = question.options.size();
      question.options = *answer.options;
      // Options beyond the question's own are what the student typed.
      for (std::size_t i = own; i < question.options.size(); ++i) question.options[i].isTypedAnswer = true;
    }
  return paper;
}

// Goes by state alone, so a question marked for review (state 3) is listed even if no option was
// selected.
std::vector<std::int64_t> KeptAttempt::answeredNumbers(const TestAnswerPaper& paper) {
  std::vector<std::int64_t> numbers;
  for (const auto& section : paper.testSections)
    for (const auto& question : section.questions)
      if (question.state == 2 || question.state == 3) numbers.push_back(question.questionNumber);
  return numbers;
}

Json KeptAttempt::toJson() const {
  Json list = Json::array();
  for (const auto& answer : answers) {
    Json entry{{"id", answer.questionId}, {"state", answer.state}, {"time", answer.timeConsumed}};
    if (answer.options) {
      Json options = Json::array();
      for (const auto& option : *answer.options) options.push_back(option.toJson());
      entry["options"] = std::move(options);
    }
    list.push_back(std::move(entry));
  }
  // An unset restOfTest is written as null, so the key is present either way and fromJson can
  // insist on it.
  Json clockJson{{"counts", clock.timeInSeconds},
                 {"section", clock.currentSectionId},
                 {"spent", clock.spent},
                 {"rest", clock.restOfTest ? Json(*clock.restOfTest) : Json()},
                 {"left", clock.sectionLeft}};
  // fromJson accepts only this version number, so a change of layout has to raise it in both
  // places.
  return Json{{"version", 1}, {"question", question}, {"seed", seed}, {"clock", std::move(clockJson)}, {"answers", std::move(list)}};
}

std::optional<KeptAttempt> KeptAttempt::fromJson(const Json& record) {
  try {
    // A missing key or a value of the wrong type throws here and below, so a partly filled attempt
    // is never returned.
    if (record.at("version").get<int>() != 1) return std::nullopt;
    KeptAttempt kept;
    kept.question = record.at("question").get<std::int64_t>();
    kept.seed = record.at("seed").get<std::int64_t>();
    const Json& clock = record.at("clock");
    kept.clock.timeInSeconds = clock.at("counts").get<std::vector<std::int64_t>>();
    kept.clock.currentSectionId = clock.at("section").get<std::string>();
    kept.clock.spent = clock.at("spent").get<std::int64_t>();
    if (!clock.at("rest").is_null()) kept.clock.restOfTest = clock.at("rest").get<std::int64_t>();
    kept.clock.sectionLeft = clock.at("left").get<std::string>();
    for (const Json& entry : record.at("answers")) {
      Answer answer{.questionId = entry.at("id").get<std::string>(),
                    .state = entry.at("state").get<std::int64_t>(),
                    .timeConsumed = entry.at("time").get<std::int64_t>()};
      // A missing key leaves options unset, which is not the same as an empty array: that would
      // replace the paper's options with none.
      if (entry.contains("options")) {
        answer.options.emplace();
        for (const Json& option : entry.at("options")) answer.options->push_back(models::Option::fromJson(option));
      }
      kept.answers.push_back(std::move(answer));
    }
    return kept;
  } catch (const std::exception&) {
    return std::nullopt;  // a record of another version, or damaged: the test starts afresh
  }
}

}  // namespace app
