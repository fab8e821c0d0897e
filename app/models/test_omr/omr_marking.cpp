/*
 * Marks an answer sheet against a solution key and formats the figures drawn from it. Rows and key
 * entries are matched by position, not by question number, and the key may be shorter than the
 * sheet.
 */
#include "app/models/test_omr/omr_marking.h"

#include <fmt/format.h>

#include <cmath>

namespace app::models {

OmrResultLists calculateResult(const TestOmrModel& sheet, const TestOmrSolutionModel& key) {
  OmrResultLists lists;
  const auto& rows = sheet.rows();
  const std::size_t keyed = key.data ? key.data->size() : 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TestOmrSolution keyRow;
    if (i < keyed) {
      // A copy, so moving it into a list below leaves the key intact.
      keyRow = (*key.data)[i];
    } else {
      // Past the end of the key, the row gets its position as number: with 3 keyed entries, the
      // fourth row becomes question 4. If answered, it counts as incorrect.
      keyRow.questionNo = static_cast<std::int64_t>(i + 1);
    }
    if (rows[i].state == TestOmrAttemptState::unattempted)
      lists.unattempted.push_back(std::move(keyRow));
    else if (i < keyed && keyRow.solution && rows[i].optionSelected == *keyRow.solution)
      lists.correct.push_back(std::move(keyRow));
    else
      lists.incorrect.push_back(std::move(keyRow));
  }
  return lists;
}

std::int64_t correctAnswers(const TestOmrModel& sheet, const std::optional<TestOmrSolutionModel>& key) {
  if (!key || !key->data) return 0;
  std::int64_t count = 0;
  const auto& rows = sheet.rows();
  for (std::size_t i = 0; i < rows.size() && i < key->data->size(); ++i) {
    const auto& solution = (*key->data)[i].solution;
    if (solution && rows[i].optionSelected == *solution) ++count;
  }
  return count;
}

double omrScore(const TestOmrModel& sheet, std::size_t correct, std::size_t incorrect) {
  // With marks of 4 and 1, 10 correct and 3 incorrect give 40 - 3 = 37.
  return sheet.positiveMarks * static_cast<double>(correct) - static_cast<double>(incorrect) * sheet.negativeMarks;
}

std::string omrAccuracy(std::size_t correct, std::size_t incorrect) {
  // Nothing answered has no accuracy to speak of: shown as none rather than as a division by 0.
  if (correct + incorrect == 0) return "0.00";
  // 7 correct and 2 incorrect give "77.78". The casts prevent integer division.
  return fmt::format("{:.2f}", static_cast<double>(correct) / static_cast<double>(correct + incorrect) * 100);
}

std::string decimalText(double value) {
  // Keeps one decimal on whole values, so 37 shows as "37.0"; 2.5 stays "2.5".
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) return fmt::format("{:.1f}", value);
  return fmt::format("{}", value);
}

}  // namespace app::models
