/*
 * Turns the short solution record into a JSON map and back through one table that pairs each key
 * with its member, so both directions use the same keys. The text form is that map, encoded.
 */
#include "app/models/tests/test_question_solution_model.h"

#include <array>

#include "app/models/json.h"

namespace app::models {

namespace {

using Field = std::string TestQuestionSolutionModel::*;

// A new text member needs a row here; without one, neither direction carries it, although the
// defaulted equality still compares it.
constexpr std::array<std::pair<const char*, Field>, 7> kFields{{
    {"id", &TestQuestionSolutionModel::id},
    {"question", &TestQuestionSolutionModel::question},
    {"solutionHeading", &TestQuestionSolutionModel::solutionHeading},
    {"solutionText", &TestQuestionSolutionModel::solutionText},
    {"solutionVideo", &TestQuestionSolutionModel::solutionVideo},
    {"solution_image_1", &TestQuestionSolutionModel::solutionImage1},
    {"solution_image_2", &TestQuestionSolutionModel::solutionImage2},
}};

}  // namespace

Json TestQuestionSolutionModel::toMap() const {
  Json map = Json::object();
  for (const auto& [key, member] : kFields) map[key] = this->*member;
  return map;
}

TestQuestionSolutionModel TestQuestionSolutionModel::fromMap(const Json& map) {
  TestQuestionSolutionModel model;
  // A key without a readable text becomes "", so toMap later writes that key as an empty text
  // instead of leaving it out.
  for (const auto& [key, member] : kFields) model.*member = readText(map, key).value_or("");
  return model;
}

std::string TestQuestionSolutionModel::toJson() const { return encodeJson(toMap()); }

}  // namespace app::models
