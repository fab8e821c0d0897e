// A student takes an OMR test: the home's Tests tile, the sample series' PDF tests, the
// 5-option sheet's instructions agreed to, the question paper with its bubbles, the summary and
// its confirmation, and the result in the test list's place; checked by the window and by what
// the devserver was asked and sent.
#include "tests/journeys/home_strip.h"
#include "tests/journeys/pdf_page.h"

namespace journeys {
namespace {

class OmrJourney : public HomeStripJourney {
 protected:
  static constexpr const char* kSheet = "Banking OMR Practice Sheet";

  // The "Attempt" drawn nearest below the sheet's title: its card's own.
  Shown attemptOf(const std::string& title) {
    const int top = waitFor(text(title)).screen.top();
    std::optional<Shown> best;
    for (const auto& shown : findAll(text("Attempt")))
      if (shown.screen.top() > top && (!best || shown.screen.top() < best->screen.top())) best = shown;
    if (!best) fail("no Attempt under " + title);
    return *best;
  }

  static bool greenish(QColor c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }
};

TEST_F(OmrJourney, FromTheTestsTileAStudentMarksAnOmrSheetSubmitsItAndSeesTheResult) {
  signIn();
  waitFor(ofType("Dashboard"));
  openTile("Tests");
  click(text("Banking Prelims Series"));
  click(text("Test Pdf"));
  reveal(text(kSheet));
  shot("omr-cards");

  // The instructions: nothing until the box is ticked.
  clickOn(attemptOf(kSheet));
  waitFor(text("Attempt Test"));
  waitFor(text("10 Questions(s)"));
  EXPECT_TRUE(pollUntil([&] { return !requestsTo("/files/tests/terms/4203").empty(); })) << "the instructions page is loaded";
  EXPECT_EQ(requestsTo("/api/test_omr/check_test_attempts").back().value("test_id", ""), "4203");
  click(text("Attempt Test"));
  settle();
  waitFor(text("Attempt Test"));
  click(ofType("Checkbox"));
  settle();
  shot("omr-terms");
  click(text("Attempt Test"));

  // The paper: five bubbles, a mark turning green, the next question.
  waitFor(withKey("omr-bubble-0-E"));
  EXPECT_TRUE(findAll(text("Attempt Test")).empty()) << "the paper took the instructions' place";
  EXPECT_TRUE(pollUntil([&] { return !requestsTo("/files/pdf/omr_question_paper.pdf").empty(); })) << "the paper's PDF is fetched";
  const Shown paper = waitFor(ofType("MyWebView"));
  if (!pollUntil([&] { return sheetOnGrey(screen(paper.screen)); }, kPdfDrawnLimitMs)) fail("the question paper's page is not drawn");
  shot("omr-paper");
  const json started = requestsTo("/api/test_omr/start_test").back();
  EXPECT_EQ(started.value("test_id", ""), "32");
  EXPECT_EQ(started.value("time_remaining", ""), "900");
  const Shown c = click(withKey("omr-bubble-0-C"));
  EXPECT_TRUE(pollUntil([&] { return greenish(screen(c.screen).pixelColor(c.screen.width() / 6, c.screen.height() / 2)); }))
      << "the marked bubble is green";
  shot("omr-paper-marked");
  click(text("Save & Next"));
  waitFor(text("Q-2"));
  click(withKey("omr-bubble-1-A"));
  settle();

  // The summary and its confirmation.
  click(withKey("omr-summary-menu"));
  waitFor(text("Back to Question Paper"));
  waitFor(text("2 Answered"));
  shot("omr-summary");
  click(withKey("omr-summary-submit"));
  waitFor(text("Are you sure you want to end this test?"));
  shot("omr-confirmation");
  click(withKey("omr-confirm-submit"));
  waitFor(text("Your test has been submitted successfully !"));
  const json ended = requestsTo("/api/test_omr/end_test_attemptv4").back();
  EXPECT_EQ(ended.value("id", ""), "4203");
  EXPECT_EQ(ended.value("marks", ""), "2") << "both marks match the key";
  const json file = submittedAnswerFile("4203");
  ASSERT_TRUE(file.is_object()) << "the answer file lies in the bucket";
  EXPECT_EQ(file.value("completed", ""), "1");
  EXPECT_EQ(file["testAttempt"][0].value("optionSelected", ""), "C");

  // The result, in the test list's place.
  click(text("View Result"));
  waitFor(text("Your Score"));
  waitFor(text("4.0"));
  waitFor(text("100.00% Accuracy"));
  EXPECT_TRUE(findAll(text("Your test has been submitted successfully !")).empty());
  EXPECT_TRUE(findAll(ofType("OmrQuestionPaperScreen")).empty());
  EXPECT_TRUE(findAll(ofType("MainTestTitle")).empty()) << "the result replaced the series page";
  shot("omr-result");
  click(text("Correct"));
  waitFor(text("Q-2"));
  shot("omr-result-correct");
}

}  // namespace
}  // namespace journeys
