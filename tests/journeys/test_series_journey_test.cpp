// A student's way through the test series: the catalogue to a series' subjects and its tests,
// the test pass's exam categories to one of its series, and the saved questions to the
// practice page; checked by the window and by what the devserver was asked.
#include "tests/journeys/home_strip.h"
#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

class TestSeriesJourney : public JourneyFixture {
 protected:
  // The row of the home's tile strip.
  int stripRow() {
    std::optional<int> row;
    pollUntil([&] {
      for (const auto& type : kTileTypes)
        if (const auto tiles = findAll(ofType(type)); !tiles.empty()) row = tiles.front().screen.center().y();
      return row.has_value();
    });
    if (!row) fail("the home shows no tiles");
    return *row;
  }

  // Turns the home's tile strip on (over its row) until the tile is wholly in the window, and
  // taps it. The tiles are visited in their order.
  void openTile(const std::string& title) {
    const QRect window = windowRect();
    auto inView = [&]() -> std::optional<Shown> {
      for (const auto& t : findAll(text(title)))
        if (t.reachable && t.visible == t.screen && window.contains(t.screen)) return t;
      return std::nullopt;
    };
    const int row = stripRow();
    for (int turn = 0; turn < 40 && !inView(); ++turn) {
      display().wheel(QPoint(window.center().x(), row), -3);
      settle(2'000);
    }
    const auto tile = inView();
    if (!tile) fail("the tile \"" + title + "\" cannot be brought into the window");
    clickOn(*tile);
  }

  // Back, screen by screen, until the home shows.
  void backHome() {
    for (int step = 0; step < 6 && !appears(ofType("Dashboard"), 3'000); ++step) key("Escape");
    waitFor(ofType("Dashboard"));
    settle();
  }

  std::vector<std::string> asked(const std::string& path, const std::string& key) {
    std::vector<std::string> values;
    for (const auto& request : requestsTo(path)) values.push_back(request.value(key, ""));
    return values;
  }
};

TEST_F(TestSeriesJourney, TestPassCatalogueAndSavedQuestionsOpenTheirSeriesAndPracticePage) {
  signIn();
  waitFor(ofType("Dashboard"));

  // The test pass: its categories, the first one's series (a free one left out), a series with
  // two subjects opened on the pass's own service.
  openTile("Test Pass");
  waitFor(text("Exam Categories"));
  waitFor(text("Banking"));
  waitFor(text("IBPS PO Pass Mocks"));
  EXPECT_TRUE(findAll(text("SBI Clerk Pass Mocks")).empty()) << "a series priced 0 is not listed";
  shot("test-pass");
  click(text("SSC"));
  waitFor(text("SSC CGL Pass Mocks"));
  EXPECT_EQ(asked("/testpass/get/test_series", "exam_id").back(), "12");
  click(text("Banking"));
  click(text("IBPS PO Pass Mocks"));
  waitFor(text("Mock Tests"));
  waitFor(text("Prelims"));
  shot("test-pass-subjects");
  EXPECT_EQ(asked("/testpass/get/testseries_subjects", "testseries_id"), (std::vector<std::string>{"51"}))
      << "the series' subjects come from the test-pass service";
  click(text("Mains"));
  waitFor(ofType("MainTestTitle"));
  backHome();

  // The catalogue, back on the edition's own back-end: a series with two subjects, then one of
  // its subjects' tests.
  openTile("Tests");
  waitFor(text("Aptitude Mock Series"));
  EXPECT_TRUE(findAll(text("Previous Year Papers")).empty()) << "a series priced 0 is not listed";
  EXPECT_TRUE(findAll(text("Coming Soon: Insurance Mocks")).empty()) << "a series without tests is not listed";
  waitFor(text("Reasoning Sprint"));
  shot("catalogue");
  EXPECT_FALSE(requestsTo("/api/get/test_series").empty()) << "the catalogue comes from the edition's own back-end";
  click(text("Aptitude Mock Series"));
  waitFor(text("Quantitative Aptitude"));
  waitFor(text("Reasoning"));
  shot("catalogue-subjects");
  EXPECT_EQ(asked("/api/get/testseries_subjects", "testseries_id"), (std::vector<std::string>{"31"}));
  click(text("Reasoning"));
  waitFor(text("Reasoning Final Mock"));
  backHome();

  // The saved questions: the list, then the practice page at the first question, answered.
  openTile("Saved Questions");
  waitFor(ofType("SavedQuestionCard"));
  shot("saved-questions");
  EXPECT_FALSE(requestsTo("/api/Test_Series/getSavedQuestions").empty());
  click(containing("What is 7"));  // the question's text opens the page
  waitFor(text("Question 1 / 2"));
  waitFor(text("Choose Option:"));
  click(ofType("SavedQuestionOptionCard"));
  waitFor(text("Solution : "));
  shot("saved-question-practice");
  click(withKey("saved-question-forward"));
  waitFor(text("Question 2 / 2"));
  backHome();
}

}  // namespace
}  // namespace journeys
