/*
 * Keeps a solution row as an array of optional texts, where slot i belongs to key i of one fixed
 * list. Reading, writing and lookup by name all go through that list, so its order defines the
 * meaning of the slots. A solutions document is a JSON list of such rows, read in order.
 */
#include "app/models/tests/test_question_solution.h"

#include "app/models/json.h"

namespace app::models {

const std::array<std::string_view, TestQuestionSolution::kKeyCount>& TestQuestionSolution::keys() {
  static constexpr std::array<std::string_view, kKeyCount> kKeys{
      "id",               "test_series_id",   "test_id",          "question_type",   "question_ui_type",
      "question",         "option_1",         "option_2",         "option_3",        "option_4",
      "option_5",         "option_6",         "option_7",         "option_8",        "option_9",
      "option_10",        "option_image_1",   "option_image_2",   "option_image_3",  "option_image_4",
      "option_image_5",   "option_image_6",   "option_image_7",   "option_image_8",  "option_image_9",
      "option_image_10",  "image_link_1",     "image_link_2",     "image_link_3",    "answer",
      "solution_heading", "solution_text",    "solution_image_1", "solution_image_2", "solution_video",
      "difficulty_level", "topic",            "exam",             "section_id",      "subject",
      "concept",          "report_count",     "positive_marks",   "negative_marks",  "sortingparam",
      "question_heading", "directive",        "deleted",          "image_check"};
  // An array with too few initialisers is legal and ends in empty views, so checking the last
  // entry catches a dropped key. Too many would not compile.
  static_assert(kKeys.back() == "image_check", "every key of the row is listed");
  return kKeys;
}

// Searches the list from the start: "option_1" is found at index 6, so values[6] is returned. The
// reference points into this row and must not outlive it.
const std::optional<std::string>& TestQuestionSolution::value(std::string_view key) const {
  // Static, so that the reference returned for an unknown key stays valid; the caller cannot tell
  // such a key from a known one without a text.
  static const std::optional<std::string> kNone;
  const auto& all = keys();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == key) return values[i];
  return kNone;
}

TestQuestionSolution TestQuestionSolution::fromJson(const Json& map) {
  requireMap(map, "TestQuestionSolution");
  TestQuestionSolution row;
  const auto& all = keys();
  for (std::size_t i = 0; i < all.size(); ++i) row.values[i] = requireTextOrNull(map, all[i]);
  return row;
}

Json TestQuestionSolution::toJson() const {
  Json map = Json::object();
  const auto& all = keys();
  // Absent texts are written as null, so the output carries all 49 keys.
  for (std::size_t i = 0; i < all.size(); ++i) map[std::string(all[i])] = orNull(values[i]);
  return map;
}

TestSolutionResponse TestSolutionResponse::fromJson(const Json& list) {
  if (!list.is_array()) throw JsonReadError("solutions: expected a list");
  TestSolutionResponse document;
  document.data.reserve(list.size());
  // A row that throws ends the whole read, and no partial list is returned.
  for (const auto& row : list) document.data.push_back(TestQuestionSolution::fromJson(row));
  return document;
}

}  // namespace app::models
