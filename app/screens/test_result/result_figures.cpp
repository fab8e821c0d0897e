/*
 * Turns the raw numbers and JSON values of a test result into the texts and bar shares the result
 * screens show. Values that arrived as JSON go through valueText, which makes an absent one an
 * empty text; parseReal reads such texts as numbers, and lastMarks and ratioOf put 0 for what it
 * can't read. compareRows sits on top of the rest and brings student, topper and average to equal
 * lists of five cells. Nothing is kept between calls, so the functions can be called in any order.
 */
#include "app/screens/test_result/result_figures.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/helpers/blank_text.h"
#include "platform/text/number_text.h"

namespace app::result_figures {

namespace {

// A text read as a real number the way the compare values are: surrounding blanks allowed.
std::optional<double> parseReal(const std::string& text) {
  // std::from_chars does not skip leading blanks, and trailing ones would fail the end check
  // below, so both are cut off first.
  const std::string t = trimmed(text);
  if (t.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The number must fill the whole text: "12abc" stops at the "a" and is refused. from_chars also
  // reads "inf" and "nan", which the finite test turns away.
  if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string valueText(const models::JsonValue& value) { return models::asText(value.json()).value_or(""); }

std::string timeOf(const models::JsonValue& value) { return valueText(value); }

}  // namespace

std::string realText(double value) { return platform::doubleToString(value); }

// std::round takes halves away from zero: 2.125 becomes 212.5, then 213, and is shown as 2.13.
std::string scoreValueText(double value) { return realText(std::round(value * 100) / 100); }

std::string oneDecimal(double value) { return fmt::format("{:.1f}", value); }

std::optional<double> realOf(const models::Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return parseReal(value.get<std::string>());
  return std::nullopt;
}

double accuracy(std::int64_t correct, std::int64_t incorrect) {
  // Without an answered question the division would be 0 / 0. Unattempted questions don't enter at
  // all: 3 correct and 1 incorrect give 75 however many were left out.
  if (correct + incorrect == 0) return 0;
  return static_cast<double>(correct) / static_cast<double>(correct + incorrect) * 100;
}

std::string accuracyText(std::int64_t correct, std::int64_t incorrect) { return oneDecimal(accuracy(correct, incorrect)) + " %"; }

std::string scoreText(const models::OverviewEntity& overview) {
  return scoreValueText(overview.score) + " / " + realText(overview.total);
}

std::string rankText(const std::optional<models::RankData>& rank) {
  // The same text that a rank with both parts empty would give, so the two cases look alike on
  // screen.
  if (!rank) return " / ";
  return valueText(rank->rank) + " / " + valueText(rank->total);
}

std::string percentileText(const std::optional<models::RankData>& rank) { return rank ? valueText(rank->percentile) : ""; }

std::string testText(const models::JsonValue& value) { return valueText(value); }

std::vector<PdfButton> solutionPdfButtons(const models::TestTitleData& test) {
  std::vector<PdfButton> buttons;
  if (testText(test.showSolutionsPdf) != "1") return buttons;
  const std::string first = testText(test.testSolutionsPdf), second = testText(test.testSolutionsPdf2);
  if (!first.empty()) buttons.push_back({"View PDF", first});
  if (!second.empty()) buttons.push_back({first.empty() ? "View PDF" : "View PDF 2", second});
  return buttons;
}

std::optional<std::string> solutionVideo(const models::TestTitleData& test) {
  const std::string video = testText(test.testSolutionsVideo);
  // The switch alone is not enough: with an empty link there is nothing to play, so no address is
  // returned.
  if (testText(test.showSolutionsVideo) != "1" || video.empty()) return std::nullopt;
  return video;
}

OptionFrame optionFrame(const models::QuestionDetails& question, const models::Option& option) {
  const std::string number = std::to_string(option.optionNumber);
  std::size_t from = 0;
  // Walks the comma-separated answer list. Without a further comma, the piece ends at the text's
  // end and `from` moves one past it, which ends the loop; an empty answer gives one empty piece
  // that matches no option.
  while (from <= question.answer.size()) {
    const std::size_t comma = std::min(question.answer.find(',', from), question.answer.size());
    // Whole pieces are compared, so option 1 does not match "12", while "1, 3" matches option 3
    // once its blank is trimmed. This comes before the look at `selected`, so a right option is
    // framed as right whether chosen or not.
    if (trimmed(question.answer.substr(from, comma - from)) == number) return OptionFrame::right;
    from = comma + 1;
  }
  return option.selected ? OptionFrame::wrong : OptionFrame::plain;
}

namespace {
// The last row stands for the top of the ruler; no rows, no marks or unreadable marks all count as
// 0.
double lastMarks(const std::vector<models::RankPredictorModel>& rows) {
  if (rows.empty() || !rows.back().marks) return 0;
  return parseReal(*rows.back().marks).value_or(0);
}
}  // namespace

std::int64_t rulerUpperEnd(const std::vector<models::RankPredictorModel>& rows) {
  const double marks = lastMarks(rows);
  return marks >= 100 ? static_cast<std::int64_t>(marks) : 100;
}

std::string rankForMarks(const std::vector<models::RankPredictorModel>& rows, double marks) {
  // Marks are compared as numbers, so "50" and "50.0" both match 50, but nothing is interpolated:
  // marks between two rows give "0". Rows without readable marks are passed over.
  for (const auto& row : rows)
    if (row.marks)
      if (auto value = parseReal(*row.marks); value && *value == marks) return std::to_string(row.rank);
  return "0";
}

std::string initialRank(const std::vector<models::RankPredictorModel>& rows) {
  // The limit is strict: last marks of exactly 50 give "0". Above it the result can still be "0"
  // when no row has exactly 50 marks.
  return lastMarks(rows) > 50 ? rankForMarks(rows, 50) : "0";
}

std::int64_t minutesOfTime(const std::string& time) {
  std::int64_t parts[3] = {0, 0, 0};
  std::size_t from = 0;
  // Parts fill from the left and missing ones stay 0, so "45" counts as 45 hours and gives 2700.
  // Anything after a third colon is ignored.
  for (int i = 0; i < 3 && from <= time.size(); ++i) {
    const std::size_t colon = std::min(time.find(':', from), time.size());
    const std::string piece = trimmed(time.substr(from, colon - from));
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    parts[i] = error == std::errc() && end == piece.data() + piece.size() ? number : 0;
    from = colon + 1;
  }
  // Seconds add whole minutes only: 1:10:59 gives 70, 1:10:60 gives 71.
  return parts[0] * 60 + parts[1] + parts[2] / 60;
}

std::int64_t studentMinutes(std::int64_t seconds) { return seconds >= 60 ? seconds / 60 : 0; }

double ratioOf(const std::string& a, const std::string& b) {
  const double top = parseReal(a).value_or(0), bottom = parseReal(b).value_or(0);
  // A negative a, such as a score below zero, gives 0 as well, so its bar stays empty.
  return top > 0 ? top / bottom : 0;
}

std::vector<CompareRow> compareRows(const models::CompareModel& compare, const models::OverviewEntity& overview) {
  const std::int64_t questions = overview.correct + overview.incorrect + overview.unattempted;
  const std::int64_t topperMinutes = minutesOfTime(timeOf(compare.topper.totalTime));
  // Builds the five cells of the topper or the average. Their order must match `you` and `labels`
  // below, since the rows are put together by index.
  auto other = [](const models::CompareDataModel& d) {
    const std::string score = valueText(d.score), total = valueText(d.totalScore);
    std::string accuracyPart = valueText(d.accuracy);
    // Cuts at the percent sign, which parseReal would refuse; without one, find gives npos and the
    // whole text stays. "75.5%" becomes "75.5", shown as "75.5%" with a share of 0.755.
    accuracyPart = accuracyPart.substr(0, accuracyPart.find('%'));
    const std::string correct = valueText(d.correct), totalCorrect = valueText(d.totalCorrect);
    const std::string wrong = valueText(d.wrong), totalWrong = valueText(d.totalWrong);
    const std::string taken = std::to_string(minutesOfTime(timeOf(d.timeTaken)));
    const std::string allowed = std::to_string(minutesOfTime(timeOf(d.totalTime)));
    // Correct and wrong are joined as the texts that arrived, and only their ratios parse them.
    // Times are in whole minutes: 00:45:30 of 01:00:00 gives "45/60 min" and 0.75.
    return std::vector<CompareCell>{
        {oneDecimal(parseReal(score).value_or(0)) + "/" + oneDecimal(parseReal(total).value_or(0)), ratioOf(score, total)},
        {oneDecimal(parseReal(accuracyPart).value_or(0)) + "%", ratioOf(accuracyPart, "100")},
        {correct + "/" + totalCorrect, ratioOf(correct, totalCorrect)},
        {wrong + "/" + totalWrong, ratioOf(wrong, totalWrong)},
        {taken + "/" + allowed + " min", ratioOf(taken, allowed)}};
  };
  const auto topper = other(compare.topper), average = other(compare.average);
  const double mine = accuracy(overview.correct, overview.incorrect);
  const std::string used = std::to_string(studentMinutes(overview.totalTimeConsumed));
  // The student's time is measured against the topper's allowed time, as `overview` is only asked
  // for the time used.
  const std::string allowed = std::to_string(topperMinutes);
  const std::string count = std::to_string(questions);
  const std::vector<CompareCell> you{
      {oneDecimal(overview.score) + " / " + oneDecimal(overview.total), ratioOf(realText(overview.score), realText(overview.total))},
      {oneDecimal(mine) + "%", ratioOf(realText(mine), "100")},
      {std::to_string(overview.correct) + "/" + count, ratioOf(std::to_string(overview.correct), count)},
      {std::to_string(overview.incorrect) + "/" + count, ratioOf(std::to_string(overview.incorrect), count)},
      {used + "/" + allowed + " min", ratioOf(used, allowed)}};
  const char* labels[] = {"Score", "Accuracy", "Correct", "Wrong", "Time"};
  std::vector<CompareRow> rows;
  for (std::size_t i = 0; i < 5; ++i) rows.push_back({labels[i], you[i], topper[i], average[i]});
  return rows;
}

}  // namespace app::result_figures
