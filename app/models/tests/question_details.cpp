/*
 * Converts a question between JSON and its record and answers two things about its options:
 * whether it is a typed-answer question and which option is selected. Reading is strict about the
 * keys every question has and fills or leaves empty those that may be null. A question is changed
 * by copying it through copyWith, which leaves the original as it was.
 */
#include "app/models/tests/question_details.h"

#include "app/helpers/empty_tests.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/home/record_lists.h"

namespace app::models {

namespace {

// `state` travels as a number or as its text.
std::int64_t requireState(const Json& map) {
  // Looked up by hand so that a missing key and an unreadable value fail with different messages.
  auto found = map.find("state");
  if (found == map.end()) throw JsonReadError("\"state\" is missing");
  const auto text = asText(*found);
  // Going through text first lets 2 and "2" end as the same number; what has no text form or is no
  // whole number is refused below.
  const auto number = text ? asInt(Json(*text)) : std::nullopt;
  if (!number) throw JsonReadError("\"state\": not a whole number: " + encodeJson(*found));
  return *number;
}

// Prints an absent text as the word null in toString.
std::string orNullText(const std::optional<std::string>& text) { return text.value_or("null"); }

// The body of an option as the typed-answer test reads it: present and not blank.
bool hasBody(const Option& option) { return !UIHelper::isStringNOE(asText(option.option.json())); }

}  // namespace

QuestionDetails QuestionDetails::fromJson(const Json& map) {
  requireMap(map, "QuestionDetails");
  QuestionDetails q;
  q.answer = requireText(map, "answer");
  q.conceptName = requireText(map, "concept");
  q.difficultyLevel = requireText(map, "difficulty_level");
  q.exam = requireText(map, "exam");
  q.subject = requireText(map, "subject");
  q.topic = requireText(map, "topic");
  q.imageLink1 = requireText(map, "image_link_1");
  q.imageLink2 = requireText(map, "image_link_2");
  q.imageLink3 = requireText(map, "image_link_3");
  q.negativeMarks = requireText(map, "negative_marks");
  q.positiveMarks = requireText(map, "positive_marks");
  q.question = requireText(map, "question");
  q.questionId = requireText(map, "question_id");
  q.questionNumber = requireInt(map, "question_number");
  q.questionType = requireText(map, "question_type");
  q.reportCount = requireText(map, "report_count");
  q.state = requireState(map);
  q.options = home::requireRecords<Option>(map, "options");
  // Null becomes 0 here and empty text for the heading, so toJson writes those values and not the
  // null that was read.
  q.timeConsumed = requireIntOrNull(map, "time_consumed").value_or(0);
  q.questionHeading = requireTextOrNull(map, "question_heading").value_or("");
  // Kept as whatever JSON value arrived and written back through json(), so its type is not
  // checked here.
  q.questionUiType = readAny(map, "question_ui_type");
  q.directive = requireTextOrNull(map, "directive");
  q.testSeriesId = requireTextOrNull(map, "test_series_id");
  q.testId = requireTextOrNull(map, "test_id");
  q.solutionText = requireTextOrNull(map, "solution_text");
  q.solutionHeading = requireTextOrNull(map, "solution_heading");
  q.solutionImage1 = requireTextOrNull(map, "solution_image_1");
  q.solutionImage2 = requireTextOrNull(map, "solution_image_2");
  q.solutionVideo = requireTextOrNull(map, "solution_video");
  return q;
}

// State and time are written as numbers even when the state was read from text; absent optional
// texts become null.
Json QuestionDetails::toJson() const {
  return Json{{"question_ui_type", questionUiType.json()},
              {"answer", answer},
              {"concept", conceptName},
              {"difficulty_level", difficultyLevel},
              {"exam", exam},
              {"image_link_1", imageLink1},
              {"image_link_2", imageLink2},
              {"image_link_3", imageLink3},
              {"negative_marks", negativeMarks},
              {"positive_marks", positiveMarks},
              {"question", question},
              {"question_id", questionId},
              {"question_number", questionNumber},
              {"question_type", questionType},
              {"report_count", reportCount},
              {"state", state},
              {"subject", subject},
              {"options", home::recordsJson(options)},
              {"time_consumed", timeConsumed},
              {"topic", topic},
              {"question_heading", questionHeading},
              {"directive", orNull(directive)},
              {"test_series_id", orNull(testSeriesId)},
              {"test_id", orNull(testId)},
              {"solution_text", orNull(solutionText)},
              {"solution_heading", orNull(solutionHeading)},
              {"solution_image_1", orNull(solutionImage1)},
              {"solution_image_2", orNull(solutionImage2)},
              {"solution_video", orNull(solutionVideo)}};
}

// Only the changes that are present are applied. An absent change means keep, so a testId or
// testSeriesId already set can't be cleared this way. The changes come by value, which allows
// their contents to be moved out.
QuestionDetails QuestionDetails::copyWith(QuestionDetailsChanges changes) const {
  QuestionDetails copy = *this;
  if (changes.options) copy.options = std::move(*changes.options);
  if (changes.questionNumber) copy.questionNumber = *changes.questionNumber;
  if (changes.state) copy.state = *changes.state;
  if (changes.testId) copy.testId = std::move(changes.testId);
  if (changes.testSeriesId) copy.testSeriesId = std::move(changes.testSeriesId);
  if (changes.timeConsumed) copy.timeConsumed = *changes.timeConsumed;
  return copy;
}

// True when exactly one option, not counting the typed answer itself, has a body and the answer
// points to an option with a body. With bodies "42", "" and "" and the answer "1" it is true; with
// the answer "2" the option pointed to is blank and it is false.
bool QuestionDetails::isSubjectiveQuestion() const {
  std::size_t withBody = 0;
  for (const auto& option : options)
    if (!option.isTypedAnswer && hasBody(option)) ++withBody;
  if (withBody != 1) return false;
  const auto position = asInt(Json(answer));
  // The answer is a position counted from 1 over all options, typed ones included. The lower bound
  // is tested before the cast, since a negative number would turn into a huge unsigned one, and 0
  // would step before the first option below.
  if (!position || *position < 1 || static_cast<std::size_t>(*position) > options.size()) return false;
  return hasBody(options[static_cast<std::size_t>(*position) - 1]);
}

// Returns a copy of the first selected option in list order, so changing the result doesn't change
// the question; empty when none is selected.
std::optional<Option> QuestionDetails::isAnswered() const {
  for (const auto& option : options)
    if (option.selected) return option;
  return std::nullopt;
}

// Leaves out the UI type, the test and series ids and the solution fields, so two questions that
// differ only there print the same text.
std::string QuestionDetails::toString() const {
  return "QuestionDetails(answer: " + answer + ", concept: " + conceptName + ", difficultyLevel: " + difficultyLevel +
         ", exam: " + exam + ", imageLink1: " + imageLink1 + ", imageLink2: " + imageLink2 +
         ", imageLink3: " + imageLink3 + ", negativeMarks: " + negativeMarks + ", positiveMarks: " + positiveMarks +
         ", question: " + question + ", questionId: " + questionId +
         ", questionNumber: " + std::to_string(questionNumber) + ", questionType: " + questionType +
         ", reportCount: " + reportCount + ", state: " + std::to_string(state) + ", subject: " + subject +
         ", options: " + home::recordsText(options) + ", timeConsumed: " + std::to_string(timeConsumed) +
         ", topic: " + topic + ", question_heading: " + questionHeading + ", directive: " + orNullText(directive) + ")";
}

}  // namespace app::models
