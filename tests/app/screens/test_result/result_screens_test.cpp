// The result screens' parts on their own: the answer summary, the solution pages, the classic
// overview, the rank predictor, the top scorers and the progress report.
#include <gtest/gtest.h>

#include "app/models/auth/sign_in_data.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/student_report/student_report.h"
#include "app/screens/test_result/answer_summary.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/result_cards.h"
#include "app/screens/test_result/show_solution.h"
#include "app/screens/test_result/test_result.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_views.h"
#include "app/ui/web/my_web_view.h"
#include "engine/widgets/ruler_picker.h"
#include "tests/app/screens/test_result/result_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using engine::ValueKey;

// Each test puts one part of the result screens on a page of its own, fed with models built by
// hand or read from the fixture's server, and then looks at the views in the element tree. A test
// that shows several pages one after another calls tester.reset() in between, so that finders and
// counts meet the latest page alone.
class ResultScreensTest : public testing::ResultFixture {
 protected:
  // The sample files are served beside the API, so everything from the last "/api" on is cut off:
  // "<host>/api" becomes "<host>". A base without "/api" comes back whole, since substr takes npos
  // as "to the end".
  std::string root() {
    std::string base = server.apiBaseUrl();
    return base.substr(0, base.rfind("/api"));
  }
  // The sample attempt's overview and answer groups, with its translation.
  std::shared_ptr<TestHelper> sampleHelper(bool translated = true) {
    // These are real requests to the fixture's server and add to its request counts. The answers
    // hold what the student chose, the rows hold the questions themselves.
    auto paper = wait(network.getTestAnswerUrl(root() + "/files/tests/answers/3203.json"));
    auto rows = wait(network.getQuestionPaper(root() + "/files/tests/papers/4101_en.json"));
    TestHelper::Rows copies;
    if (translated) copies = wait(network.getQuestionPaper(root() + "/files/tests/papers/4101_hi.json"));
    // Without a translation both sources have to go: `copies` stays empty, and the translation
    // that each section of the answer paper carries is cleared as well.
    if (!translated)
      for (auto& section : paper.testSections) section.translation.clear();
    // prepareTestData joins answers and question rows into the helper's groups, such as
    // incorrectQuestions and translatedIncorrectQuestions. Every call builds a fresh helper, so a
    // test may trim these groups without touching another's data.
    auto helper = std::make_shared<TestHelper>();
    helper->prepareTestData("0", paper, rows, copies);
    return helper;
  }
  // The helper is shared with the page, not copied, so a test trims its groups before calling
  // this. The test's title data is a copy.
  void showSummary(std::shared_ptr<TestHelper> helper, models::TestTitleData test) {
    showResultPage(engine::Scaffold({.body = engine::SingleChildScrollView(std::make_shared<AnswerSummary>(
                                         AnswerSummaryOptions{.testHelper = std::move(helper), .test = std::move(test)}))}));
  }
  // The button shows an icon and no caption, so it is found by its tooltip. The pointer cast gives
  // null for any other kind of view, which makes the predicate false instead of throwing.
  static engine::Finder translationButton() {
    return engine::find::byPredicate("translation icon", [](const engine::Element& e) {
      auto* button = dynamic_cast<const engine::IconButton*>(&e.view());
      return button && button->tooltip == "Translation";
    });
  }
  bool translationIcon() { return tester->exists(translationButton()); }
  // Whether a solution card's question holds `part`.
  bool cardsShow(const std::string& part) {
    // This searches the raw question string each card was given, markup included, so `part` must
    // be an unbroken run of that string. With no card on the page the answer is false.
    for (auto* element : tester->all(byType<SolutionQuestionCard>()))
      if (dynamic_cast<const SolutionQuestionCard&>(element->view()).question.question.find(part) != std::string::npos) return true;
    return false;
  }
  // Builds a question whose `answer` is a comma separated list of option numbers counted from 1,
  // and whose `chosen` uses the same numbers. For example question(1, "2,4", {1}) has options 2
  // and 4 right and option 1 picked, so it was answered wrongly; an empty `chosen` makes it
  // unattempted.
  static models::QuestionDetails question(std::int64_t number, std::string answer, std::vector<std::int64_t> chosen, std::size_t options = 4) {
    models::QuestionDetails q;
    q.questionId = "q" + std::to_string(number);
    q.questionNumber = number;
    q.question = "<p>Question " + std::to_string(number) + "</p>";
    q.answer = std::move(answer);
    // The count starts at 1 so that the option numbers agree with those in `answer` and `chosen`.
    for (std::size_t i = 1; i <= options; ++i) {
      models::Option o;
      o.optionNumber = static_cast<std::int64_t>(i);
      o.option = models::JsonValue(models::Json("option " + std::to_string(i)));
      o.selected = std::find(chosen.begin(), chosen.end(), static_cast<std::int64_t>(i)) != chosen.end();
      q.options.push_back(o);
    }
    return q;
  }
  // The top side stands for the whole frame. The reference cast throws if the keyed view is not a
  // Container, and the decoration and its border must be set, so this fits solution options alone.
  engine::Color frameOf(std::int64_t option) {
    const auto& box = dynamic_cast<const engine::Container&>(tester->element(byKey(ValueKey<std::string>("solution-option-" + std::to_string(option)))).view());
    return box.decoration->border->top->color;
  }
};

// The icon depends on the group having as many translated questions as original ones, because the
// switch swaps one list for the other. The three pages below try equal counts, no translation at
// all, and two against three.
TEST_F(ResultScreensTest, TheAnswerSummaryFiltersByGroupAndOffersTheTranslationOnlyAtEqualCounts) {
  showSummary(sampleHelper(), endedTest());
  EXPECT_TRUE(translationIcon()) << "three correct questions in both papers";
  // Correct is the group shown first; its three cards each carry their own solution button.
  EXPECT_EQ(tester->count(byType<SolutionQuestionCard>()), 3u);
  EXPECT_EQ(tester->count(text("See Full Solution")), 3u);
  tester->tap(translationButton());
  tester->pump();
  EXPECT_TRUE(cardsShow("अभाज्य")) << "the translated questions";
  // The group is changed while the translation is on, and the single unattempted question must
  // still be found, this time in the translated list.
  tester->tap(text("Unattempted"));
  tester->pump();
  EXPECT_EQ(tester->count(byType<SolutionQuestionCard>()), 1u) << "the translation switch stays on";
  tester.reset();

  // Without a translated paper there is nothing to switch to.
  showSummary(sampleHelper(false), endedTest());
  EXPECT_FALSE(translationIcon());
  tester.reset();

  // One translated question fewer in the group: no icon.
  auto uneven = sampleHelper();
  // Taking the last question from the first translated section leaves two translated questions
  // against three originals.
  uneven->translatedCorrectQuestions.begin()->second.pop_back();
  showSummary(uneven, endedTest());
  EXPECT_FALSE(translationIcon());
}

// Both incorrect lists are emptied, so their counts are equal at zero. That must not be enough for
// the translation icon: there is nothing to translate.
TEST_F(ResultScreensTest, AnEmptyGroupShowsNoDataAndHiddenSolutionsNoButtons) {
  auto helper = sampleHelper();
  helper->incorrectQuestions.clear();
  helper->translatedIncorrectQuestions.clear();
  auto test = endedTest();
  // The flag is the string "0", not the number, and has to switch the solutions off in this form.
  test.showSolutions = models::JsonValue(models::Json("0"));
  showSummary(helper, test);
  // Checked before leaving the first group, which does have cards, so the missing button comes
  // from the flag and not from an empty list.
  EXPECT_FALSE(tester->exists(text("See Full Solution")));
  tester->tap(text("Incorrect"));
  tester->pump();
  EXPECT_TRUE(tester->exists(text("No data available")));
  EXPECT_FALSE(translationIcon());
}

// Covers the frame colours of a question with two right answers, moving on to the next question,
// and a lone question without neighbours.
TEST_F(ResultScreensTest, SolutionPagesFrameTheAnswersAndTheWrongChoice) {
  // The first question has right answers 2 and 4 with 1 chosen, which gives all three frame
  // colours at once: red for the wrong choice, green for both right answers although neither was
  // chosen, grey for option 3.
  showResultPage(std::make_shared<ShowSolution>(ShowSolutionOptions{.questions = {question(1, "2,4", {1}), question(2, "1", {1})},
                                                                    .index = 0,
                                                                    .group = models::AnswerSummaryType::incorrect,
                                                                    .testId = "3203",
                                                                    .testSeriesId = "32"}));
  ASSERT_TRUE(pumpUntilShown(text("Full Solution")));
  EXPECT_EQ(frameOf(1), engine::Color(0xFFF54235)) << "chosen and wrong";
  EXPECT_EQ(frameOf(2), engine::Color(0xFF4CB14B));
  EXPECT_EQ(frameOf(3), engine::Color(0xFFBDBDBD));
  EXPECT_EQ(frameOf(4), engine::Color(0xFF4CB14B));
  EXPECT_TRUE(tester->exists(text("Question 1")));
  tester->tap(text("Next"));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("Question 2")));
  tester.reset();

  // With one question there is nowhere to go, so both buttons are missing. The index, group and
  // ids are left at their defaults here.
  showResultPage(std::make_shared<ShowSolution>(ShowSolutionOptions{.questions = {question(7, "3", {})}}));
  ASSERT_TRUE(pumpUntilShown(text("Question 7")));
  EXPECT_FALSE(tester->exists(text("Prev")));
  EXPECT_FALSE(tester->exists(text("Next")));
}

// The tab gets a list of questions per section. A section with an empty list must not appear, and
// a solution button must hand over its section's list with the place of the tapped question in it.
TEST_F(ResultScreensTest, AClassicGroupTabListsOnlyTheSectionsWithItsQuestions) {
  showResultPage(engine::Scaffold({.body = std::make_shared<AnswersSummaryTab>(
                                       std::vector<std::pair<std::string, std::vector<models::QuestionDetails>>>{
                                           {"Reasoning", {}}, {"Quantitative Aptitude", {question(2, "1", {3}), question(4, "2", {1})}}},
                                       std::vector<models::TestQuestionSolution>{}, "3203", "32", models::AnswerSummaryType::incorrect)}));
  EXPECT_FALSE(tester->exists(text("Reasoning"))) << "all its questions are in other groups";
  // The section's questions are counted after its heading has been tapped and the animation has
  // settled.
  tester->tap(text("Quantitative Aptitude"));
  tester->pumpAndSettle();
  ASSERT_EQ(tester->count(text("See Full Solution")), 2u);
  // at() counts from 0, so this is the second button, the one of question 4. The page must
  // therefore open at index 1, which is the place in the list and not the question's number.
  tester->tap(text("See Full Solution").at(1));
  ASSERT_TRUE(pumpUntilShown(byType<ShowSolution>()));
  const auto& pages = dynamic_cast<const ShowSolution&>(tester->element(byType<ShowSolution>()).view());
  EXPECT_EQ(pages.index, 1);
  EXPECT_EQ(pages.questions.size(), 2u);
  EXPECT_EQ(pages.group, models::AnswerSummaryType::incorrect);
  EXPECT_TRUE(pumpUntilShown(text("Question 4")));
}

// First checks the text rows that overviewRows makes, then the tab that shows them. A hidden rank
// takes its whole row away, so the rows after it move up by one: accuracy is row 6 with a rank and
// row 5 without.
TEST_F(ResultScreensTest, TheClassicOverviewLeavesOutAHiddenRank) {
  models::OverviewEntity overview{.score = 6, .correct = 3, .incorrect = 1, .unattempted = 1, .total = 10};
  // The third value is an empty JSON value, so the percentile row keeps its caption with nothing
  // after it.
  const models::RankData rank{models::JsonValue(models::Json(90)), models::JsonValue(models::Json(420)), models::JsonValue()};
  auto test = endedTest();
  auto rows = overviewRows(overview, rank, test);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"rank", "Rank : 90 / 420"}));
  EXPECT_EQ(rows[2].second, "Percentile : ");
  // Accuracy counts attempted questions alone: 3 correct out of 3 + 1 attempted is 75.0 %, and the
  // unattempted one does not lower it.
  EXPECT_EQ(rows[6].second, "Accuracy : 75.0 %");
  test.showRank = models::JsonValue(models::Json("0"));
  // An overview of zeros has no attempted questions; the division by zero must come out as 0.0 %.
  rows = overviewRows(models::OverviewEntity{}, std::nullopt, test);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1].first, "percentile");
  EXPECT_EQ(rows[5].second, "Accuracy : 0.0 %");

  test.showSolutionsPdf = models::JsonValue(models::Json("1"));
  test.testSolutionsPdf = models::JsonValue(models::Json(root() + "/files/docs/sample.pdf"));
  test.testSolutionsPdf2 = models::JsonValue(models::Json(root() + "/files/docs/sample.pdf"));
  // The test still has its rank switched off from above, and both document links are set, so two
  // PDF buttons and no rank row are expected.
  showResultPage(engine::Scaffold({.body = std::make_shared<TestOverviewTab>(overview, std::nullopt, test)}));
  EXPECT_TRUE(tester->exists(text("View PDF")));
  EXPECT_TRUE(tester->exists(text("View PDF 2")));
  EXPECT_FALSE(tester->exists(text("Rank : ")));
  // The overview has no sections. Either the message or the NoData view satisfies the check.
  EXPECT_TRUE(tester->exists(text("No Section data available")) || tester->exists(byType<NoData>()));
}

// The same material is offered by two screens, so one set of steps runs over both and differs only
// in the save flag the PDF viewer should receive.
TEST_F(ResultScreensTest, TheSolutionMaterialOpensThePlayerAndThePdfViewer) {
  auto test = endedTest();
  test.showSolutionsVideo = models::JsonValue(models::Json("1"));
  test.testSolutionsVideo = models::JsonValue(models::Json(root() + "/files/tests/solutions/3203.mp4"));
  // This flag is the number 1 while the video's is the string "1"; both forms have to count as on.
  test.showSolutionsPdf = models::JsonValue(models::Json(1));
  test.testSolutionsPdf = models::JsonValue(models::Json(root() + "/files/docs/first.pdf"));
  // The two links differ on purpose: tapping the second button and finding second.pdf proves that
  // the buttons are not mixed up.
  test.testSolutionsPdf2 = models::JsonValue(models::Json(root() + "/files/docs/second.pdf"));
  test.saveFlag = models::JsonValue(models::Json("1"));
  const models::OverviewEntity overview{.score = 6, .correct = 3, .incorrect = 1, .unattempted = 1, .total = 10};
  struct Case {
    const char* screen;
    engine::ViewRef view;
    std::string saveFlag;  // the classic overview hands the viewer none, the analysis the test's
  };
  // The analysis part is put into a scroll view of its own here, while the classic tab is used as
  // the page's body directly.
  const Case cases[] = {{"classic", std::make_shared<TestOverviewTab>(overview, std::nullopt, test), ""},
                        {"analysis", engine::SingleChildScrollView(std::make_shared<QuestionStats>(overview, std::nullopt, test)), "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    showResultPage(engine::Scaffold({.body = c.view}));
    // The button may lie below the visible part of the page, where a tap would not reach it.
    tester->scrollUntilVisible(text("View PDF 2"));
    tester->tap(text("View PDF 2"));
    ASSERT_TRUE(pumpUntilShown(byType<MyPDFViewer>()));
    const auto& viewer = dynamic_cast<const MyPDFViewer&>(tester->element(byType<MyPDFViewer>()).view());
    EXPECT_EQ(viewer.link, root() + "/files/docs/second.pdf");
    EXPECT_EQ(viewer.saveFlag, c.saveFlag);
    EXPECT_EQ(viewer.title, "");
    EXPECT_EQ(viewer.id, "");
    // Closing the viewer brings back the same page, so its video button can be tapped without
    // building the page anew.
    tester->navigator().pop();
    tester->pumpAndSettle();
    tester->tap(text("View Video"));
    ASSERT_TRUE(pumpUntilShown(byType<GeneralVideoPlayer>()));
    const auto& player = dynamic_cast<const GeneralVideoPlayer&>(tester->element(byType<GeneralVideoPlayer>()).view());
    EXPECT_EQ(player.url, root() + "/files/tests/solutions/3203.mp4");
    EXPECT_TRUE(player.showAppBar);
    EXPECT_FALSE(player.autoPlay);
    tester.reset();
  }
}

// The rows pair marks with the rank they would earn. The ruler starts at 50 marks, hence rank 120
// before anything is moved.
TEST_F(ResultScreensTest, TheRankPredictorFollowsTheRuler) {
  std::vector<models::RankPredictorModel> rows{{"0", 500}, {"50", 120}, {"51", 100}, {"80", 1}};
  showResultPage(engine::Scaffold({.body = std::make_shared<RankPredictor>(rows)}));
  const auto rank = byKey(ValueKey<std::string>("predicted-rank"));
  EXPECT_EQ(dynamic_cast<const engine::Text&>(tester->element(rank).view()).data, "Rank 120") << "the rank of 50 marks";
  const auto& ruler = dynamic_cast<const engine::RulerPicker&>(tester->element(byKey(ValueKey<std::string>("rank-ruler"))).view());
  EXPECT_EQ(ruler.max, 100);
  // Ten ticks of 0.1 to the left bring 51 under the marker.
  tester->drag(descendantOf(byKey(ValueKey<std::string>("rank-ruler")), byType<engine::GestureDetector>()), {-80, 0});
  tester->pump();
  EXPECT_EQ(dynamic_cast<const engine::Text&>(tester->element(rank).view()).data, "Rank 100");
  // Asks the ruler for the result without a gesture: 99.9 + 1.0 would be 100.9, past the maximum
  // of 100.
  EXPECT_DOUBLE_EQ(ruler.valueAfterDrag(99.9, -80), 100) << "held at the end";
}

// With ten scorers, a limit of 3 shows 3, a limit of 20 shows the 10 there are, and no limit shows
// them all. An empty list gives a message instead of an empty page.
TEST_F(ResultScreensTest, TopScorersShowAtMostTheirLimit) {
  std::vector<models::TopScorersModel> rows;
  for (int i = 1; i <= 10; ++i) rows.push_back({"Student " + std::to_string(i), "", std::to_string(20 - i), models::JsonValue(models::Json(i))});
  for (const auto& [limit, shown] : std::vector<std::pair<std::optional<int>, std::size_t>>{{3, 3}, {20, 10}, {std::nullopt, 10}}) {
    showResultPage(engine::Scaffold({.body = engine::SingleChildScrollView(std::make_shared<TopScorers>(rows, limit, false))}));
    EXPECT_EQ(tester->count(byType<ScorerCard>()), shown);
    tester.reset();
  }
  showResultPage(engine::Scaffold({.body = std::make_shared<TopScorers>(std::vector<models::TopScorersModel>{}, 3, false)}));
  EXPECT_EQ(dynamic_cast<const NoData&>(tester->element(byType<NoData>()).view()).message, "No data found");
}

// The page takes the student from local storage, so each round stores the record first and shows
// the page afterwards.
TEST_F(ResultScreensTest, TheProgressReportOpensTheStudentsPage) {
  // Nobody stored: the loading view stays.
  showResultPage(std::make_shared<StudentReport>("Student Progress Report"));
  // The passing state here is that nothing changes, so there is nothing to wait for; a fixed two
  // seconds gives a wrong change time to appear.
  tester->pump(std::chrono::seconds(2));
  EXPECT_TRUE(tester->exists(byType<Loading>()));
  tester.reset();

  models::SignInData student;
  student.userid = "101";
  // A missing address, an empty one and one of blanks alone all mean that there is no report.
  for (const auto& none : {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>(" ")}) {
    student.reportUrl = none;
    wait(storage::LocalRepo().setUserData(student));
    showResultPage(std::make_shared<StudentReport>("Student Progress Report"));
    ASSERT_TRUE(pumpUntilShown(byType<NoData>())) << none.value_or("(none)");
    EXPECT_EQ(dynamic_cast<const NoData&>(tester->element(byType<NoData>()).view()).message, "No Report Available");
    // The title stays even without a report.
    EXPECT_TRUE(tester->exists(text("Student Progress Report")));
    tester.reset();
  }

  student.reportUrl = root() + "/files/reports/101.html";
  wait(storage::LocalRepo().setUserData(student));
  showResultPage(std::make_shared<StudentReport>("Student Progress Report"));
  ASSERT_TRUE(pumpUntilShown(byType<MyWebView>()));
  // The expected side is an optional, and the comparison holds only if it has a value and that
  // value equals the page's address.
  EXPECT_EQ(dynamic_cast<const MyWebView&>(tester->element(byType<MyWebView>()).view()).url, student.reportUrl);
}

}  // namespace
}  // namespace app
