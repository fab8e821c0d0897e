/*
 * Converts a whole answer paper, sections included, to and from JSON. Raw text is decoded first
 * and then takes the same path as a decoded map, so both ways in apply the same checks. Changes
 * are made on a copy, and the paper it starts from stays as it was.
 */
#include "app/models/tests/test_answer_paper.h"

#include "app/models/catalogue/carried_value.h"
#include "app/models/home/record_lists.h"

namespace app::models {

TestAnswerPaper TestAnswerPaper::fromJson(const Json& map) {
  requireMap(map, "TestAnswerPaper");
  // Filled in a local, so a key that fails leaves the caller with an exception and not with a
  // half-read paper.
  TestAnswerPaper paper;
  paper.completed = requireBool(map, "completed");
  paper.currentSectionPosition = requireInt(map, "current_section_position");
  paper.examTheme = requireText(map, "exam_theme");
  paper.freeFlag = readAny(map, "free_flag");
  paper.id = requireText(map, "id");
  paper.marks = requireText(map, "marks");
  paper.questions = requireText(map, "questions");
  paper.testSections = home::requireRecords<TestAnswerSection>(map, "test_sections");
  paper.testSeriesId = requireText(map, "test_series_id");
  paper.time = requireText(map, "time");
  paper.timeRemaining = requireInt(map, "time_remaining");
  paper.title = requireText(map, "title");
  return paper;
}

TestAnswerPaper TestAnswerPaper::fromRawJson(std::string_view text) {
  auto decoded = decodeJson(text);
  // Text that cannot be decoded raises the same exception type as a bad field, so a caller can
  // handle both in one place.
  if (!decoded) throw JsonReadError("the answer paper is not JSON");
  return fromJson(*decoded);
}

Json TestAnswerPaper::toJson() const {
  return Json{{"completed", completed},
              {"current_section_position", currentSectionPosition},
              {"exam_theme", examTheme},
              {"free_flag", freeFlag.json()},
              {"id", id},
              {"marks", marks},
              {"questions", questions},
              {"test_sections", home::recordsJson(testSections)},
              {"test_series_id", testSeriesId},
              {"time", time},
              {"time_remaining", timeRemaining},
              {"title", title}};
}

TestAnswerPaper TestAnswerPaper::copyWith(TestAnswerPaperChanges changes) const {
  TestAnswerPaper copy = *this;
  // The changes arrive by value, so the section list can be moved in without copying every
  // question again. An absent list keeps the current sections; a present but empty one clears
  // them.
  if (changes.testSections) copy.testSections = std::move(*changes.testSections);
  // Stored as given, without conversion: the caller must pass the unit that fits the paper's
  // stage.
  if (changes.timeRemaining) copy.timeRemaining = *changes.timeRemaining;
  return copy;
}

std::string TestAnswerPaper::toString() const {
  return "TestAnswerPaper (completed: " + std::string(completed ? "true" : "false") +
         ", currentSectionPosition: " + std::to_string(currentSectionPosition) + ", examTheme: " + examTheme +
         ", freeFlag: " + textForm(freeFlag) + ", id: " + id + ", marks: " + marks + ", questions: " + questions +
         ", testSections: " + home::recordsText(testSections) + ", testSeriesId: " + testSeriesId + ", time: " + time +
         ", timeRemaining: " + std::to_string(timeRemaining) + ", title: " + title + ")";
}

}  // namespace app::models
