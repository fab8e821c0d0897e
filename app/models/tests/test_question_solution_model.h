#pragma once

#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The short solution record the app derives from a question-paper row: enough to put back a
// question text the answer paper left empty and to show its solution.
struct TestQuestionSolutionModel {
  std::string id, question, solutionHeading, solutionText, solutionVideo, solutionImage1, solutionImage2;

  // "id", "question", "solutionHeading", "solutionText", "solutionVideo", "solution_image_1",
  // "solution_image_2".
  Json toMap() const;
  static TestQuestionSolutionModel fromMap(const Json& map);
  // The JSON text of the map.
  std::string toJson() const;
  bool operator==(const TestQuestionSolutionModel&) const = default;
};

}  // namespace app::models
