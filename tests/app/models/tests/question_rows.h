/*
 * Builds a filled paper row directly in memory, so that tests needing questions do not have to go
 * through JSON.
 */
#pragma once

#include <string>
#include <vector>

#include "app/models/tests/test_question_paper_response.h"

namespace app::testing {

// A question row of section `section` with the given option bodies (the rest empty) and answer.
inline models::TestQuestionPaperResponse questionRow(std::string id, std::string section,
                                                     std::vector<std::string> options = {"A", "B", "C", "D"},
                                                     std::string answer = "1", std::string type = "1") {
  models::TestQuestionPaperResponse row;
  row.id = std::move(id);
  row.testSeriesId = "s1";
  row.testId = "t1";
  row.questionType = std::move(type);
  // Reads row.id and not id, because the parameter has already been moved from.
  row.question = "<p>" + row.id + "?</p>";
  // Bodies beyond the row's option slots are dropped without an error, and unused slots keep their
  // default.
  for (std::size_t i = 0; i < options.size() && i < row.options.size(); ++i) row.options[i] = options[i];
  row.answer = std::move(answer);
  row.sectionId = std::move(section);
  row.positiveMarks = "4";
  row.negativeMarks = "1";
  row.solutionText = "because";
  row.solutionHeading = "Why";
  return row;
}

}  // namespace app::testing
