#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/tests/question_details.h"

namespace app::models {

// One section of an attempt's answer paper: its questions in display order and, when the test
// has a second-language paper, the same questions translated under the same numbers.
struct TestAnswerSection {
  std::int64_t maxQuestion = -1;  // the most questions that may be answered; -1 or 0: no limit
  bool sectionCompleted = false;
  std::string sectionId, sectionImageLink, sectionTitle, cutoffScore, isOptional, partTitle;
  std::vector<QuestionDetails> questions;
  std::vector<QuestionDetails> translation;

  // Every key required except `section_completed` (false when missing or null); JsonReadError
  // otherwise.
  static TestAnswerSection fromJson(const Json& map);
  // "max_question", "section_completed", "section_id", "section_image_link", "section_title",
  // "cutoff_score", "is_optional", "part_title", "questions", "translation".
  Json toJson() const;
  // The same section with other questions; the translation and the rest copied.
  TestAnswerSection copyWith(std::vector<QuestionDetails> newQuestions) const;
  // "TestAnswerSection(maxQuestion: …, sectionCompleted: …, …)".
  std::string toString() const;
  bool operator==(const TestAnswerSection&) const = default;
};

}  // namespace app::models
