#pragma once

#include <array>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// One question row of a question paper (a paper file is a JSON list of them), also the form in
// which saved questions are stored. Every text is required (JsonReadError otherwise), except
// `section_id` and `question_heading`, which default to "".
struct TestQuestionPaperResponse {
  std::string id, testSeriesId, testId;
  std::string questionType;  // "2": several options may be chosen
  std::string question;
  // "option_1" … "option_10" and their images; an option whose body and image are both blank
  // ends the option list.
  std::array<std::string, 10> options;
  std::array<std::string, 10> optionImages;
  std::array<std::string, 3> imageLinks;
  std::string answer;
  std::string solutionHeading, solutionText, solutionImage1, solutionImage2, solutionVideo;
  std::string difficultyLevel, topic, exam;
  std::string sectionId;
  std::string subject, conceptName, reportCount, positiveMarks, negativeMarks;
  std::string questionHeading;
  std::string directive;
  JsonValue questionUiType;

  static TestQuestionPaperResponse fromJson(const Json& map);
  // The forty-six keys: "question_ui_type" first, then the others in their order.
  Json toJson() const;
  // "TestQuestionPaperResponse(id: …, …)", every field but the layout kind.
  std::string toString() const;
  bool operator==(const TestQuestionPaperResponse&) const = default;
};

}  // namespace app::models
