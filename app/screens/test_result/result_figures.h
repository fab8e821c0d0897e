#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/tests/overview_entity.h"
#include "app/models/tests/question_details.h"
#include "app/models/tests/test_result_model.h"
#include "app/models/tests/test_result_rank.h"
#include "app/models/tests/test_title_data.h"

// The figures the result screens show, as texts: one place for the rules both the classic and
// the analysis screens follow.
namespace app::result_figures {

// Shortest exact decimal form, whole values with ".0" (12.0, 12.5).
std::string realText(double value);
// A score as shown: its real sum brought to two places only here (0.1 + 0.2 gives 0.3).
std::string scoreValueText(double value);
// Rounded to one digit after the point (12.50 gives 12.5, 7 gives 7.0).
std::string oneDecimal(double value);
// A value as it arrived read as a real number; none when it is not one.
std::optional<double> realOf(const models::Json& value);

// correct ÷ (correct + incorrect) × 100; 0 when both are 0.
double accuracy(std::int64_t correct, std::int64_t incorrect);
// "75.0 %".
std::string accuracyText(std::int64_t correct, std::int64_t incorrect);
// "12.0 / 50.0".
std::string scoreText(const models::OverviewEntity& overview);
// Rank and total joined by " / ", an absent part (or no rank at all) as "".
std::string rankText(const std::optional<models::RankData>& rank);
std::string percentileText(const std::optional<models::RankData>& rank);

// A test switch or link as text ("" when absent).
std::string testText(const models::JsonValue& value);

struct PdfButton {
  std::string label, link;
  bool operator==(const PdfButton&) const = default;
};
// The solution-PDF buttons of a test: none unless show_solutions_pdf is "1"; "View PDF" for the
// first link, and for the second "View PDF 2" beside a first one, else "View PDF".
std::vector<PdfButton> solutionPdfButtons(const models::TestTitleData& test);
// The solution video's address when its button is shown.
std::optional<std::string> solutionVideo(const models::TestTitleData& test);

// How a solution page frames an option: green when it is one of the right answers, red when the
// student chose it and it is wrong, else plain.
enum class OptionFrame { right, wrong, plain };
OptionFrame optionFrame(const models::QuestionDetails& question, const models::Option& option);

// The rank predictor's ruler: from 0 to the last row's marks cut to a whole number when they are
// 100 or more, else to 100.
std::int64_t rulerUpperEnd(const std::vector<models::RankPredictorModel>& rows);
// The rank of the first row whose marks equal `marks`, as text; "0" when none does.
std::string rankForMarks(const std::vector<models::RankPredictorModel>& rows, double marks);
// The rank shown as the card starts: that of 50 marks when the last row's marks exceed 50.
std::string initialRank(const std::vector<models::RankPredictorModel>& rows);

// Minutes of an hours:minutes:seconds text (01:30:45 gives 90); parts that are not numbers count 0.
std::int64_t minutesOfTime(const std::string& time);
// The student's whole minutes: seconds ÷ 60 from a minute up, else 0.
std::int64_t studentMinutes(std::int64_t seconds);
// a ÷ b when a is above 0, else 0; values that are not numbers count 0.
double ratioOf(const std::string& a, const std::string& b);

// One cell of the comparison: its text and the share of the cell its bar fills (above 1: full).
struct CompareCell {
  std::string text;
  double ratio = 0;
  bool operator==(const CompareCell&) const = default;
};
struct CompareRow {
  std::string label;
  CompareCell you, topper, average;
  bool operator==(const CompareRow&) const = default;
};
// "Score", "Accuracy", "Correct", "Wrong" and "Time" of the student against the topper and the
// average. An absent or unreadable compare value reads as 0.
std::vector<CompareRow> compareRows(const models::CompareModel& compare, const models::OverviewEntity& overview);

}  // namespace app::result_figures
