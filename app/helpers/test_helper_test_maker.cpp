/*
 * Turns the questions of an answered practice paper back into question rows and solution records.
 * Both public methods go through convertEach, which walks the paper and has rowOf write each
 * question as a JSON row; a small function given by the caller then reads that row as the wanted
 * type. The row is written in the solution form, with nulls for absent values, and the question
 * form fills those in before reading.
 */
#include "app/helpers/logging.h"
#include "app/helpers/error_text.h"
#include "app/helpers/test_helper.h"
#include "app/models/json.h"

namespace app {

using models::Json;
using models::QuestionDetails;

namespace {

// Keeps absent and empty apart: no value becomes null, while "" stays "".
Json textOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// What a practice test's question tells of its row, as a solution record writes it: absent
// values null, options past the question's own (at most five) left out.
Json rowOf(const QuestionDetails& q, const std::string& sectionId) {
  // A question style that is not text is written as null here; the question conversion puts the
  // raw value back itself.
  Json row{{"id", q.questionId},
           {"test_series_id", textOrNull(q.testSeriesId)},
           {"test_id", textOrNull(q.testId)},
           {"question_type", q.questionType},
           {"question_ui_type", q.questionUiType.json().is_string() ? q.questionUiType.json() : Json(nullptr)},
           {"question", q.question}};
  // Keys count from 1, so index 0 gives "option_1" and "option_image_1". A question with three
  // options has no "option_4" key at all, rather than a null one.
  for (std::size_t i = 0; i < 5 && i < q.options.size(); ++i) {
    const Json& body = q.options[i].option.json();
    // The throw is caught in convertEach and ends the conversion there, so the log names the
    // option at fault by its number.
    if (!body.is_string()) throw models::JsonReadError("option " + std::to_string(i + 1) + ": expected text");
    row["option_" + std::to_string(i + 1)] = body;
    row["option_image_" + std::to_string(i + 1)] = q.options[i].optionImage;
  }
  row.update(Json{{"image_link_1", q.imageLink1},
                  {"image_link_2", q.imageLink2},
                  {"image_link_3", q.imageLink3},
                  {"answer", q.answer},
                  {"solution_heading", textOrNull(q.solutionHeading)},
                  {"solution_text", textOrNull(q.solutionText)},
                  {"solution_image_1", textOrNull(q.solutionImage1)},
                  {"solution_image_2", textOrNull(q.solutionImage2)},
                  {"solution_video", textOrNull(q.solutionVideo)},
                  {"difficulty_level", q.difficultyLevel},
                  {"topic", q.topic},
                  {"exam", q.exam},
                  {"section_id", sectionId},
                  {"subject", q.subject},
                  {"concept", q.conceptName},
                  {"report_count", q.reportCount},
                  {"positive_marks", q.positiveMarks},
                  {"negative_marks", q.negativeMarks},
                  {"question_heading", q.questionHeading},
                  {"directive", textOrNull(q.directive)}});
  return row;
}

// Each question of the paper converted, in section and question order, up to the first that
// cannot be.
template <class T, class Convert>
std::vector<T> convertEach(const models::TestAnswerPaper& paper, const char* what, Convert convert) {
  // Declared outside the try, so the questions converted before a failure are still returned. The
  // try surrounds both loops, so a failure ends the whole paper and not just its section.
  std::vector<T> converted;
  try {
    for (const auto& section : paper.testSections)
      for (const auto& q : section.questions) converted.push_back(convert(rowOf(q, section.sectionId), q));
  } catch (...) {
    dLog(std::string("Error parsing test maker ") + what + " from answer paper: " + errorText(std::current_exception()));
  }
  return converted;
}

}  // namespace

TestHelper::Rows TestHelper::getTestMakerQuestionsFromAnswerPaper(const models::TestAnswerPaper& paper) const {
  // The row is taken by value because it is changed before it is read.
  return convertEach<models::TestQuestionPaperResponse>(paper, "questions", [](Json row, const QuestionDetails& q) {
    // A question row holds every text, empty where the question has none.
    for (const auto& key : models::TestQuestionSolution::keys())
      if (!row.contains(key) || row[std::string(key)].is_null()) row[std::string(key)] = "";
    // Comes after the loop so that the question's own value stands, even where rowOf wrote null
    // for it.
    row["question_ui_type"] = q.questionUiType.json();
    return models::TestQuestionPaperResponse::fromJson(row);
  });
}

std::vector<models::TestQuestionSolution> TestHelper::getTestMakerSolutionsFromAnswerPaper(const models::TestAnswerPaper& paper) const {
  // The row is read as rowOf wrote it, with its nulls and left-out options.
  return convertEach<models::TestQuestionSolution>(
      paper, "solutions", [](const Json& row, const QuestionDetails&) { return models::TestQuestionSolution::fromJson(row); });
}

}  // namespace app
