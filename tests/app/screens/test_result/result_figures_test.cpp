/*
 * Checks the functions that turn result data into the texts, ratios, buttons and frames of the
 * result screens. They are called directly with small hand-made models, without a window or
 * server. Much of the data may arrive as a number, as text or not at all, so the cases pair
 * ordinary values with absent and unreadable ones and fix what is shown instead. The last test
 * joins several of these rules in the comparison rows.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/screens/test_result/result_figures.h"

namespace app::result_figures {
namespace {

using models::Json;
using models::JsonValue;

JsonValue value(const Json& json) { return JsonValue(json); }

TEST(ResultFiguresTest, NumbersAreWrittenAsTheResultScreensShowThem) {
  // A whole number keeps its ".0", and oneDecimal rounds instead of cutting: 66.666 gives 66.7.
  EXPECT_EQ(realText(12), "12.0");
  EXPECT_EQ(realText(12.5), "12.5");
  EXPECT_EQ(realText(-0.5), "-0.5");
  EXPECT_EQ(oneDecimal(12.5), "12.5");
  EXPECT_EQ(oneDecimal(7), "7.0");
  EXPECT_EQ(oneDecimal(66.666), "66.7");
  struct Case {
    std::int64_t correct, incorrect;
    const char* shown;
  };
  // Accuracy is correct / (correct + incorrect): 3 and 1 give 75.0, 2 and 1 give 66.7. With no
  // answers the division is avoided and 0.0 is shown.
  for (const Case& c : {Case{3, 1, "75.0 %"}, Case{0, 0, "0.0 %"}, Case{0, 4, "0.0 %"}, Case{2, 1, "66.7 %"}})
    EXPECT_EQ(accuracyText(c.correct, c.incorrect), c.shown) << c.correct << "/" << c.incorrect;
  models::OverviewEntity overview{.score = 12, .total = 50};
  EXPECT_EQ(scoreText(overview), "12.0 / 50.0");
}

TEST(ResultFiguresTest, RankAndPercentileShowWhatThereIs) {
  // Rank, total and percentile in that order; the numbers 3 and 420 here and the text "7" below
  // are written alike.
  EXPECT_EQ(rankText(models::RankData{value(3), value(420), value("99.29")}), "3 / 420");
  // The separator stays when a side is missing, with its spaces, so the expected text ends in a
  // blank.
  EXPECT_EQ(rankText(models::RankData{value("7"), JsonValue(), JsonValue()}), "7 / ") << "no total";
  EXPECT_EQ(rankText(std::nullopt), " / ");
  EXPECT_EQ(percentileText(models::RankData{value(3), value(420), JsonValue()}), "");
  EXPECT_EQ(percentileText(models::RankData{value(3), value(420), value(99.5)}), "99.5");
  EXPECT_EQ(percentileText(std::nullopt), "");
}

TEST(ResultFiguresTest, SolutionPdfButtonsFollowTheSwitchAndTheLinks) {
  struct Case {
    const char* show;
    const char* first;
    const char* second;
    std::vector<PdfButton> buttons;
  };
  // The switch must be "1" for any button to appear. An empty link gives no button, and a second
  // link on its own takes the plain "View PDF" label instead of "View PDF 2".
  const Case cases[] = {
      {"1", "a.pdf", "b.pdf", {{"View PDF", "a.pdf"}, {"View PDF 2", "b.pdf"}}},
      {"1", "", "b.pdf", {{"View PDF", "b.pdf"}}},
      {"1", "a.pdf", "", {{"View PDF", "a.pdf"}}},
      {"1", "", "", {}},
      {"0", "a.pdf", "b.pdf", {}},
  };
  for (const auto& c : cases) {
    models::TestTitleData test;
    test.showSolutionsPdf = value(c.show);
    test.testSolutionsPdf = value(c.first);
    test.testSolutionsPdf2 = value(c.second);
    EXPECT_EQ(solutionPdfButtons(test), c.buttons) << c.show << " " << c.first << " " << c.second;
  }
  models::TestTitleData test;
  // The table above sends its switch as the text "1"; here it is a number and counts as on too.
  test.showSolutionsVideo = value(1);
  test.testSolutionsVideo = value("v.mp4");
  EXPECT_EQ(solutionVideo(test), "v.mp4") << "a switch sent as a number";
  test.testSolutionsVideo = value("");
  EXPECT_EQ(solutionVideo(test), std::nullopt);
}

TEST(ResultFiguresTest, OptionsAreFramedByTheAnswerAndTheChoice) {
  models::QuestionDetails question;
  // Two right options in one answer. Option 2 is framed as right although it was not chosen,
  // option 1 is wrong because it was, and option 3 is neither.
  question.answer = "2,4";
  auto option = [](std::int64_t number, bool selected) {
    models::Option o;
    o.optionNumber = number;
    o.selected = selected;
    return o;
  };
  EXPECT_EQ(optionFrame(question, option(1, true)), OptionFrame::wrong);
  EXPECT_EQ(optionFrame(question, option(2, false)), OptionFrame::right);
  EXPECT_EQ(optionFrame(question, option(3, false)), OptionFrame::plain);
  EXPECT_EQ(optionFrame(question, option(4, true)), OptionFrame::right);
}

TEST(ResultFiguresTest, TheRulerEndsAtTheLastMarksOrAHundredAndStartsWithTheRankOfFifty) {
  auto rows = [](std::vector<std::pair<std::optional<std::string>, std::int64_t>> list) {
    std::vector<models::RankPredictorModel> out;
    for (auto& [marks, rank] : list) out.push_back({marks, rank});
    return out;
  };
  const auto upTo80 = rows({{"0", 500}, {"50", 120}, {"80", 1}});
  // The end is at least 100: last marks of 80 still give 100, while 250.5 below gives 250, its
  // whole part.
  EXPECT_EQ(rulerUpperEnd(upTo80), 100);
  // The last marks, 80, pass 50, so the rank starts from the row for 50, which holds 120.
  EXPECT_EQ(initialRank(upTo80), "120");
  EXPECT_EQ(rankForMarks(upTo80, 80), "1");
  EXPECT_EQ(rankForMarks(upTo80, 79), "0") << "no row for those marks";
  EXPECT_EQ(rulerUpperEnd(rows({{"10", 3}, {"250.5", 1}})), 250);
  // The fraction is dropped for the ruler's end but not for this lookup, so "50.5" is not taken as
  // 50.
  EXPECT_EQ(rankForMarks(rows({{"50.5", 9}}), 50), "0") << "fractional marks never match a whole value";
  const auto small = rows({{"2", 360}, {"10", 1}});
  EXPECT_EQ(rulerUpperEnd(small), 100);
  EXPECT_EQ(initialRank(small), "0") << "the last marks do not pass 50";
  EXPECT_EQ(rulerUpperEnd({}), 100);
  EXPECT_EQ(initialRank({}), "0");
  // Marks that are absent, or not a number as in the next case, leave the ruler at 100.
  EXPECT_EQ(rulerUpperEnd(rows({{std::nullopt, 1}})), 100);
  EXPECT_EQ(rulerUpperEnd(rows({{"many", 1}})), 100);
}

TEST(ResultFiguresTest, MinutesAreReadFromTheTimeText) {
  // Hours count 60 each and seconds are dropped: 1 * 60 + 30 = 90. An unreadable part counts as 0,
  // so "x:10:00" below gives 10.
  EXPECT_EQ(minutesOfTime("01:30:45"), 90);
  EXPECT_EQ(minutesOfTime("00:59:59"), 59);
  EXPECT_EQ(minutesOfTime("00:20:00"), 20);
  EXPECT_EQ(minutesOfTime(""), 0);
  EXPECT_EQ(minutesOfTime("x:10:00"), 10);
  EXPECT_EQ(studentMinutes(59), 0);
  EXPECT_EQ(studentMinutes(60), 1);
  // 872 / 60 is 14.53, cut to 14 whole minutes.
  EXPECT_EQ(studentMinutes(872), 14);
  EXPECT_EQ(ratioOf("5", "10"), 0.5);
  EXPECT_EQ(ratioOf("0", "10"), 0);
  EXPECT_EQ(ratioOf("n/a", "10"), 0);
}

TEST(ResultFiguresTest, TheComparisonReadsTheTopperAndTheAverageAsTheyArrive) {
  // The sample mixes forms on purpose: "100%" with its sign and "58.2" without, counts as text and
  // as numbers, and a null id.
  const auto compare = models::CompareModel::fromJson(Json::parse(R"({
    "topper": {"attempt_id": "1", "total_score": "10", "score": "10", "accuracy": "100%", "total_correct": "5",
               "correct": 5, "total_wrong": "5", "wrong": 0, "total_time": "00:20:00", "time_taken": "00:14:32"},
    "average": {"attempt_id": null, "total_score": "10", "score": "4.6", "accuracy": "58.2", "total_correct": "5",
                "correct": "2.6", "total_wrong": "5", "wrong": "1.4", "total_time": "00:20:00", "time_taken": "01:30:45"}})"));
  models::OverviewEntity overview{.score = 6, .correct = 3, .incorrect = 1, .unattempted = 1, .total = 10, .totalTimeConsumed = 200};
  // The rows come in a fixed order: score, accuracy, correct, wrong, time. The checks below go by
  // index.
  const auto rows = compareRows(compare, overview);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].label, "Score");
  // The student's score has spaces around the slash, the other two columns do not.
  EXPECT_EQ(rows[0].you.text, "6.0 / 10.0");
  EXPECT_EQ(rows[0].topper.text, "10.0/10.0");
  EXPECT_EQ(rows[0].average.text, "4.6/10.0");
  EXPECT_NEAR(rows[0].you.ratio, 0.6, 1e-9);
  EXPECT_NEAR(rows[0].average.ratio, 0.46, 1e-9);
  // 3 correct and 1 incorrect give 75; the unattempted question does not lower it.
  EXPECT_EQ(rows[1].you.text, "75.0%");
  EXPECT_EQ(rows[1].topper.text, "100.0%");
  EXPECT_EQ(rows[1].average.text, "58.2%");
  EXPECT_EQ(rows[2].you.text, "3/5");
  EXPECT_EQ(rows[2].topper.text, "5/5");
  EXPECT_EQ(rows[3].you.text, "1/5");
  EXPECT_EQ(rows[3].average.text, "1.4/5");
  // 200 seconds are 3 whole minutes, against the 20 of "00:20:00".
  EXPECT_EQ(rows[4].you.text, "3/20 min");
  EXPECT_EQ(rows[4].topper.text, "14/20 min");
  EXPECT_EQ(rows[4].average.text, "90/20 min");
  // The average took 90 of 20 minutes; the ratio is left above 1 here instead of being capped.
  EXPECT_GT(rows[4].average.ratio, 1) << "drawn full";

  // Absent and unreadable values read as 0 and never fail the card.
  const auto sparse = models::CompareModel::fromJson(Json::parse(R"({"topper": {}, "average": {"score": "n/a", "accuracy": null}})"));
  // An overview with nothing set gives the student's column zeros as well, so each division here
  // has to cope with a total of 0.
  const auto empty = compareRows(sparse, models::OverviewEntity{});
  EXPECT_EQ(empty[0].topper.text, "0.0/0.0");
  EXPECT_EQ(empty[1].average.text, "0.0%");
  EXPECT_EQ(empty[1].you.text, "0.0%") << "no answers: accuracy 0.0";
  EXPECT_EQ(empty[4].you.text, "0/0 min");
}

}  // namespace
}  // namespace app::result_figures
