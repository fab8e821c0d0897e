#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/test_omr/test_omr_model.h"

namespace app::models {

// The key rows of a sheet sorted by how each question went, in the sheet's order.
struct OmrResultLists {
  std::vector<TestOmrSolution> correct, incorrect, unattempted;
};

// Row i of the sheet against row i of the key. An answered row the key has no row for counts
// incorrect (shown by its number); an unanswered one stays unattempted.
OmrResultLists calculateResult(const TestOmrModel& sheet, const TestOmrSolutionModel& key);
// The rows whose marked letter equals the key's letter: the marks the end of an attempt reports.
std::int64_t correctAnswers(const TestOmrModel& sheet, const std::optional<TestOmrSolutionModel>& key);
// positive × correct − incorrect × negative.
double omrScore(const TestOmrModel& sheet, std::size_t correct, std::size_t incorrect);
// correct ÷ (correct + incorrect) × 100 with two decimals; "0.00" with neither.
std::string omrAccuracy(std::size_t correct, std::size_t incorrect);
// A double in its standard decimal text: 3 → "3.0", 0.25 → "0.25", 11 → "11.0".
std::string decimalText(double value);

}  // namespace app::models
