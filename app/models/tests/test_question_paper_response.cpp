/*
 * Reads, writes and prints one question row by walking a single ordered table of its text keys. An
 * entry says where its text lives, either in a plain member or in an array slot, and textOf turns
 * it into a reference, so the three operations share one loop shape. The layout kind is raw JSON
 * and is handled outside the table.
 */
#include "app/models/tests/test_question_paper_response.h"

#include <string_view>
#include <vector>

#include "app/models/json.h"

namespace app::models {

namespace {

using R = TestQuestionPaperResponse;

// Exactly one of member and element is set. A pointer to member cannot name a single array slot,
// so the array entries carry a function and an index instead.
struct TextKey {
  std::string key;
  std::string name;  // of the diagnostic text
  std::string R::*member = nullptr;
  std::string& (*element)(R&, std::size_t) = nullptr;  // the option and image arrays, at `index`
  std::size_t index = 0;
  bool defaultsToEmpty = false;
};

// Every text key in the order of the row, the arrays unrolled. Never destroyed, since papers can
// be read on a worker while the program exits.
const std::vector<TextKey>& textKeys() {
  // Built once, on first use; the language makes this initialisation safe when several threads
  // arrive together.
  static const auto& keys = *new std::vector<TextKey>([] {
    std::vector<TextKey> k;
    auto add = [&k](std::string key, std::string name, std::string R::*member, bool defaults = false) {
      k.push_back({std::move(key), std::move(name), member, nullptr, 0, defaults});
    };
    // Keys count from 1 and slots from 0: with a count of 10, i = 0 gives "option_1" for slot 0
    // and i = 9 gives "option_10" for slot 9. The count must not exceed the size of the array that
    // element indexes.
    auto addEach = [&k](std::string key, std::string name, std::size_t count, std::string& (*element)(R&, std::size_t)) {
      for (std::size_t i = 0; i < count; ++i)
        k.push_back({key + std::to_string(i + 1), name + std::to_string(i + 1), nullptr, element, i, false});
    };
    add("id", "id", &R::id);
    add("test_series_id", "testSeriesId", &R::testSeriesId);
    add("test_id", "testId", &R::testId);
    add("question_type", "questionType", &R::questionType);
    add("question", "question", &R::question);
    // Captures nothing, which is what lets the lambda convert to the plain function pointer in
    // TextKey.
    addEach("option_", "option", 10, [](R& r, std::size_t i) -> std::string& { return r.options[i]; });
    addEach("option_image_", "optionImage", 10, [](R& r, std::size_t i) -> std::string& { return r.optionImages[i]; });
    addEach("image_link_", "imageLink", 3, [](R& r, std::size_t i) -> std::string& { return r.imageLinks[i]; });
    add("answer", "answer", &R::answer);
    add("solution_heading", "solutionHeading", &R::solutionHeading);
    add("solution_text", "solutionText", &R::solutionText);
    add("solution_image_1", "solutionImage1", &R::solutionImage1);
    add("solution_image_2", "solutionImage2", &R::solutionImage2);
    add("solution_video", "solutionVideo", &R::solutionVideo);
    add("difficulty_level", "difficultyLevel", &R::difficultyLevel);
    add("topic", "topic", &R::topic);
    add("exam", "exam", &R::exam);
    // The final true makes the key optional; question_heading below is the other one.
    add("section_id", "sectionId", &R::sectionId, true);
    add("subject", "subject", &R::subject);
    add("concept", "concept", &R::conceptName);
    add("report_count", "reportCount", &R::reportCount);
    add("positive_marks", "positiveMarks", &R::positiveMarks);
    add("negative_marks", "negativeMarks", &R::negativeMarks);
    add("question_heading", "questionHeading", &R::questionHeading, true);
    add("directive", "directive", &R::directive);
    return k;
  }());
  return keys;
}

// Tests member first, because element is null for plain entries and calling it would be undefined.
std::string& textOf(R& row, const TextKey& key) { return key.member ? row.*key.member : key.element(row, key.index); }
// Reuses the overload above. The cast does no harm because the row is only read and the result is
// const again.
const std::string& textOf(const R& row, const TextKey& key) { return textOf(const_cast<R&>(row), key); }

}  // namespace

TestQuestionPaperResponse TestQuestionPaperResponse::fromJson(const Json& map) {
  requireMap(map, "TestQuestionPaperResponse");
  TestQuestionPaperResponse row;
  // An absent optional text becomes "", so toJson later writes "" and does not restore a null.
  for (const auto& key : textKeys())
    textOf(row, key) = key.defaultsToEmpty ? requireTextOrNull(map, key.key).value_or("") : requireText(map, key.key);
  row.questionUiType = readAny(map, "question_ui_type");
  return row;
}

Json TestQuestionPaperResponse::toJson() const {
  Json map = Json::object();
  // Written ahead of the loop to come first, followed by the 45 table keys.
  map["question_ui_type"] = questionUiType.json();
  for (const auto& key : textKeys()) map[key.key] = textOf(*this, key);
  return map;
}

std::string TestQuestionPaperResponse::toString() const {
  std::string text = "TestQuestionPaperResponse(";
  bool first = true;
  for (const auto& key : textKeys()) {
    // The separator goes before every entry but the first, so none trails at the end.
    text += (first ? "" : ", ") + key.name + ": " + textOf(*this, key);
    first = false;
  }
  return text + ")";
}

}  // namespace app::models
