/*
 * Reads and writes one section of an answer paper with its two question lists, the displayed one
 * and its translation, which share one record type. A change of answers replaces the displayed
 * list on a copy of the section and leaves the translation alone.
 */
#include "app/models/tests/test_answer_section.h"

#include "app/models/home/record_lists.h"

namespace app::models {

TestAnswerSection TestAnswerSection::fromJson(const Json& map) {
  requireMap(map, "TestAnswerSection");
  TestAnswerSection section;
  section.maxQuestion = requireInt(map, "max_question");
  // The guard lets a missing or null flag keep its default of false; a value that is there still
  // has to pass the boolean check.
  if (const Json* completed = findKey(map, "section_completed"); completed && !completed->is_null())
    section.sectionCompleted = requireBool(map, "section_completed");
  section.sectionId = requireText(map, "section_id");
  section.sectionImageLink = requireText(map, "section_image_link");
  section.sectionTitle = requireText(map, "section_title");
  section.cutoffScore = requireText(map, "cutoff_score");
  section.isOptional = requireText(map, "is_optional");
  section.partTitle = requireText(map, "part_title");
  section.questions = home::requireRecords<QuestionDetails>(map, "questions");
  // As strict as the line before it, so a paper in a single language must carry this key too.
  section.translation = home::requireRecords<QuestionDetails>(map, "translation");
  return section;
}

Json TestAnswerSection::toJson() const {
  return Json{{"max_question", maxQuestion},
              {"section_completed", sectionCompleted},
              {"section_id", sectionId},
              {"section_image_link", sectionImageLink},
              {"section_title", sectionTitle},
              {"cutoff_score", cutoffScore},
              {"is_optional", isOptional},
              {"part_title", partTitle},
              {"questions", home::recordsJson(questions)},
              {"translation", home::recordsJson(translation)}};
}

TestAnswerSection TestAnswerSection::copyWith(std::vector<QuestionDetails> newQuestions) const {
  TestAnswerSection copy = *this;
  // The translation is not touched here, so the new list has to keep the question numbers by which
  // the two lists correspond.
  copy.questions = std::move(newQuestions);
  return copy;
}

std::string TestAnswerSection::toString() const {
  // The order and spelling differ from the JSON: both question lists come before isoptional,
  // part_title and cutoff_score.
  return "TestAnswerSection(maxQuestion: " + std::to_string(maxQuestion) +
         ", sectionCompleted: " + (sectionCompleted ? "true" : "false") + ", sectionId: " + sectionId +
         ", sectionImageLink: " + sectionImageLink + ", sectionTitle: " + sectionTitle +
         ", questions: " + home::recordsText(questions) + ", translation: " + home::recordsText(translation) +
         ", isoptional: " + isOptional + ", part_title: " + partTitle + ", cutoff_score: " + cutoffScore + ")";
}

}  // namespace app::models
