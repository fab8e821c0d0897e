// A student takes a test: the home's Tests tile, the sample series with a test in each state a
// card shows, the free test's terms, and the attempt screen with its pills, timer and questions;
// then the submission; checked by the window, by what the devserver was asked and by the answer
// file it was sent.
#include "tests/journeys/home_strip.h"

namespace journeys {
namespace {

class TestTakingJourney : public HomeStripJourney {
 protected:
  static constexpr const char* kSeries = "Banking Prelims Series";
  static constexpr const char* kFreeTest = "Prelims Mock 1 (Free)";

  std::vector<std::string> asked(const std::string& path, const std::string& key) {
    std::vector<std::string> values;
    for (const auto& request : requestsTo(path)) values.push_back(request.value(key, ""));
    return values;
  }

  // The button `caption` drawn nearest below the test's title: the one on its card.
  Shown onCard(const std::string& title, const std::string& caption) {
    const Shown heading = waitFor(text(title));
    std::optional<Shown> nearest;
    for (const auto& shown : findAll(text(caption)))
      if (shown.screen.top() > heading.screen.top() && (!nearest || shown.screen.top() < nearest->screen.top())) nearest = shown;
    if (!nearest || !nearest->reachable) fail("\"" + caption + "\" is not on the card of " + title);
    return *nearest;
  }

  // Turns the wheel over the page (a list of tests, a result; negative: on down) until the
  // query's thing is wholly in view, where a click reaches it.
  void scrollUntil(const json& query, int notches) {
    const QRect window = windowRect();
    std::string seen;
    auto inView = [&] {
      seen.clear();
      for (const auto& shown : findAll(query)) {
        seen += " " + std::to_string(shown.visible.top()) + "-" + std::to_string(shown.visible.bottom()) + "/" +
                std::to_string(shown.screen.top()) + "-" + std::to_string(shown.screen.bottom());
        if (shown.visible.height() == shown.screen.height() && window.contains(shown.visible)) return true;
      }
      return false;
    };
    for (int turn = 0; turn < 20 && !inView(); ++turn) {
      display().wheel(QPoint(window.center().x(), window.bottom() - 150), notches);
      settle(2'000);
    }
    if (!inView()) fail("scrolling does not bring " + query.dump() + " into view:" + seen);
  }

  // The Tests tile's catalogue to the sample series: a card per state of a test.
  void openSampleSeries() {
    openTile("Tests");
    click(text(kSeries));
    waitFor(ofType("MainTestTitle"));
    waitFor(text(kFreeTest));
    waitFor(text("Test Title"));
    waitFor(text("Test Pdf"));
    waitFor(text("Buy Now"));
    waitFor(text("Test hasn't started yet"));
    shot("series-page");
    scrollUntil(text("View Result"), -3);
    waitFor(text("Reattempt"));
    scrollUntil(icon("lock"), -3);
    waitFor(text("Prelims Mock 3 (Members)"));
    shot("series-page-further");
    scrollUntil(text(kFreeTest), 10);
    EXPECT_EQ(asked("/api/get/test_titleV2", "testseriesid").back(), "32");
    EXPECT_EQ(asked("/api/get/test_titleV2", "subject_id").back(), "-1") << "a series of one subject lists all its tests";
  }

  // The free test's Attempt: the start's checks, then its terms, agreed to.
  void startFreeTest() {
    clickOn(onCard(kFreeTest, "Attempt"));
    waitFor(text("Agree and Continue"));
    waitFor(text("Duration: 20"));
    waitFor(text("Maximum Marks: 10"));
    EXPECT_TRUE(pollUntil([&] { return !requestsTo("/files/tests/terms/3201").empty(); })) << "the instructions page is loaded";
    settle();
    shot("terms");
    EXPECT_EQ(asked("/api/Test_Series/check_test_attempts", "test_id"), (std::vector<std::string>{"3201"}));
    EXPECT_FALSE(asked("/api/Test_Series/check_test_attempts", "user_id").back().empty());
    EXPECT_EQ(asked("/api/get/get_test_termsV2", "testtitleid").back(), "3201");
    click(text("Agree and Continue"));
  }

  // The attempt screen: pills, timer, the first question passed over, the second answered.
  void answerAQuestion() {
    waitFor(text("Question: 1/5"));
    waitFor(text("Quantitative Aptitude"));
    waitFor(text("Reasoning"));
    waitFor(text("Save & Next"));
    const auto clock = pollUntil([&] {
      for (const auto& t : texts())
        if (clockSeconds(t).value_or(0) > 500) return true;
      return false;
    });
    EXPECT_TRUE(clock) << "the timer counts the section's ten minutes";
    EXPECT_EQ(asked("/api/Test_Series/test_section", "test_title_id").back(), "3201");
    EXPECT_TRUE(findAll(text("Agree and Continue")).empty()) << "the attempt took the terms page's place";
    click(text("Save & Next"));
    waitFor(text("Question: 2/5"));
    waitFor(containing("Which of these numbers are prime?"));
    const Shown option = click(text("2."));
    settle();
    const QColor chosen = screen(option.screen.adjusted(-6, 0, 0, 0)).pixelColor(1, option.screen.height() / 2);
    EXPECT_LT(chosen.lightness(), 230) << "the chosen option is shaded";
    shot("question-answered");
    click(text("Save & Next"));
    waitFor(text("Question: 3/5"));
  }

  // "Submit Test" in the question palette, confirmed: the answer file reaches the back-end with
  // the chosen option, and the attempt ends there.
  void submitTest() {
    click(icon("menu"));
    waitFor(text("Submit Section"));
    shot("palette");
    click(text("Submit Test"));
    waitFor(text("Are you sure you want to submit the Test?"));
    shot("submit-confirmation");
    click(text("YES"));
    waitFor(text("VIEW RESULT"));
    EXPECT_TRUE(pollUntil([&] { return !requestsTo("/api/Test_Series/end_test_attemptv4").empty(); })) << "the attempt is ended";
    const json ended = requestsTo("/api/Test_Series/end_test_attemptv4").back();
    EXPECT_FALSE(ended.value("answer", "").empty()) << "the end names the uploaded answer file";
    const json file = submittedAnswerFile("3201");
    ASSERT_TRUE(file.is_object()) << "the answer file lies in the bucket";
    EXPECT_EQ(file.value("version", ""), "2");
    EXPECT_TRUE(file.contains("test_sections_overview"));
    const std::string written = file.dump();
    EXPECT_TRUE(written.find("\"selected\":true") != std::string::npos || written.find("\"selected\":\"true\"") != std::string::npos)
        << "the chosen option is in the file";
    shot("submitted");
  }
};

TEST_F(TestTakingJourney, FromTheTestsTileAStudentTakesTheFreeTestAndSubmitsIt) {
  signIn();
  waitFor(ofType("Dashboard"));
  openSampleSeries();
  startFreeTest();
  answerAQuestion();
  submitTest();
}

// A student's results: right after a submission, from an ended test's card, and the progress
// report from its home tile.
class TestResultJourney : public TestTakingJourney {
 protected:
  // The analysis of a result: the student's figures and, once the analysis document is in,
  // its cards.
  // How many pixels of the chart keyed `key` are drawn in one of the answer groups' colours:
  // a chart the program failed to draw is a plain box.
  int chartPixels(const std::string& key) {
    const QImage drawn = screen(waitFor(withKey(key)).visible);
    const QColor groups[] = {QColor(0x23, 0xC2, 0x21), QColor(0xFF, 0x24, 0x27), QColor(0x26, 0xC6, 0xDA)};
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        const QColor p = drawn.pixelColor(x, y);
        for (const QColor& g : groups)
          if (std::abs(p.red() - g.red()) < 24 && std::abs(p.green() - g.green()) < 24 && std::abs(p.blue() - g.blue()) < 24) ++count;
      }
    return count;
  }

  void readAnalysis(const std::string& testId, const std::string& score) {
    waitFor(ofType("NewTestResult"));
    waitFor(text("Question Stats"));
    waitFor(text(score));
    waitFor(text("Time Stats"));
    EXPECT_TRUE(pollUntil([&] { return chartPixels("question-stats-chart") > 1000; })) << "the question chart is drawn";
    shot("analysis-" + testId);
    EXPECT_TRUE(pollUntil([&] { return !requestsTo("/api/Test_Series/get_test_analysis_url").empty(); }));
    EXPECT_EQ(requestsTo("/api/Test_Series/get_test_analysis_url").back().value("test_id", ""), testId);
    const json rank = requestsTo("/api/get/get_test_rankv2").back();
    EXPECT_EQ(rank.value("test_id", ""), testId);
    EXPECT_FALSE(rank.value("marks", "").empty());
    EXPECT_EQ(requestsTo("/api/get/get_top_test_scorers").back().value("test_id", ""), testId) << "top scorers are on in the sample";
    scrollUntil(text("Rank Predictor"), -3);
    waitFor(text("Mark Distribution"));
    shot("analysis-cards-" + testId);
  }
};

TEST_F(TestResultJourney, ASubmittedTestLeadsThroughViewResultToItsAnalysis) {
  signIn();
  waitFor(ofType("Dashboard"));
  openSampleSeries();
  startFreeTest();
  answerAQuestion();
  submitTest();
  waitFor(text("Your test has ended. Please click on View Result to proceed."));
  shot("view-result-dialog");
  click(text("VIEW RESULT"));
  readAnalysis("3201", "Your Score");
  EXPECT_EQ(requestsTo("/api/Test_Series/test_attempt_with_urls").back().value("test_id", ""), "3201");
  EXPECT_TRUE(findAll(text("Save & Next")).empty()) << "the attempt's page has gone";
}

TEST_F(TestResultJourney, AnEndedTestsCardOpensItsResultAndItsSolutions) {
  signIn();
  waitFor(ofType("Dashboard"));
  openSampleSeries();
  scrollUntil(text("View Result"), -3);
  clickOn(onCard("Prelims Mock 0 (Last Season)", "View Result"));
  readAnalysis("3203", "5.5 / 10.0");
  EXPECT_FALSE(requestsTo("/files/tests/answers/3203.json").empty()) << "the attempt's answer file is read";
  scrollUntil(text("See Full Solution"), -3);
  click(text("See Full Solution"));
  waitFor(text("Full Solution"));
  waitFor(containing("Question "));
  shot("full-solution");
}

TEST_F(TestResultJourney, TheProgressReportTileOpensTheStudentsReport) {
  signIn();
  waitFor(ofType("Dashboard"));
  openTile("Student Progress Report");
  waitFor(ofType("StudentReport"));
  EXPECT_TRUE(pollUntil([&] { return !requestsTo("/files/reports/101.html").empty(); })) << "the report page is loaded";
  settle();
  shot("progress-report");
}

}  // namespace
}  // namespace journeys
