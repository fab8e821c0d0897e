/*
 * Checks the layout and drawing of the OMR paper and its result in a real offscreen window, by
 * measuring rectangles and reading pixels of grabbed frames. The first test goes from the list to
 * the paper, marks a bubble, opens the summary and drags the confirmation sheet about. The second
 * opens the result screen directly on a prepared sheet with a stored key. Grabbed pictures are
 * also saved to the test output directory.
 */
#include <gtest/gtest.h>

#include "app/screens/omr_test/omr_controls.h"
#include "app/screens/omr_test/omr_result_screen.h"
#include "app/screens/test_titles/test_pdf.h"
#include "app/storage/local_repo.h"
#include "app/ui/web/my_web_view.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"
#include "tests/app/screens/omr_test/omr_sample.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

engine::Finder keyed(const std::string& name) { return byKey(engine::ValueKey<std::string>(name)); }

// The OMR paper and result in the real (offscreen) window, under the app's own providers.
class OmrWindowTest : public testing::RealWindowFixture {
 protected:
  // Signs in and opens the sample series with one test per id. The tests are built on the server's
  // root URL, so the server must be running before this is called.
  void openList(std::vector<std::string> ids) {
    std::vector<models::TestPDFData> tests;
    for (const auto& id : ids) tests.push_back(testing::sampleOmrTest(server.rootUrl(), id));
    openSignedIn(std::make_shared<TestPdf>("", testing::sampleOmrSeries(), std::move(tests)));
  }
  // Green has to lead both other channels by more than 40. White, with three equal channels,
  // fails, while lighter and darker greens pass.
  static bool greenish(QColor c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }
};

TEST_F(OmrWindowTest, ThePaperSharesTheHeightOneToFourteenToFourAndAMarkedBubbleTurnsGreen) {
  openList({"4204"});
  ASSERT_TRUE(driver->waitFor(text("Attempt"), std::chrono::seconds(20))) << driver->dumpTree();
  driver->tap(text("Attempt"));
  ASSERT_TRUE(driver->waitFor(keyed("omr-bubble-0-C"), std::chrono::seconds(20))) << driver->dumpTree();
  const QRect paper = driver->rectOf(byType<MyWebView>());
  const QRect sheet = driver->rectOf(byType<OMRControls>());
  ASSERT_GT(sheet.height(), 0);
  // 14 to 4 is a ratio of 3.5; the allowance of 0.2 leaves room for rounding to whole pixels.
  EXPECT_NEAR(double(paper.height()) / sheet.height(), 14.0 / 4.0, 0.2) << "the paper and the answer sheet share the height";
  // QRect::bottom() is the last row inside the rectangle, so a sheet that touches the paper starts
  // at bottom() + 1. The check thus tolerates two pixels of overlap.
  EXPECT_GE(sheet.top(), paper.bottom() - 1) << "the sheet lies under the paper";
  EXPECT_TRUE(controller->rect().contains(sheet));

  const QRect bubble = driver->rectOf(keyed("omr-bubble-0-C"));
  // Off the middle yet inside the bubble: at a width of 30 the point lies 10 pixels left of the
  // centre and 5 from the edge.
  const QPoint inside(bubble.center().x() - bubble.width() / 3, bubble.center().y());
  EXPECT_FALSE(greenish(driver->grab().pixelColor(inside))) << "unmarked: white";
  driver->tap(keyed("omr-bubble-0-C"));
  ASSERT_TRUE(driver->pumpUntil([&] { return greenish(driver->grab().pixelColor(inside)); })) << "marked: green";
  // The same offset in the neighbouring bubble, to show that only the tapped one changes colour.
  const QColor other = driver->grab().pixelColor(driver->rectOf(keyed("omr-bubble-0-B")).center() - QPoint(bubble.width() / 3, 0));
  EXPECT_FALSE(greenish(other));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/omr_paper.png");

  driver->tap(keyed("omr-summary-menu"));
  ASSERT_TRUE(driver->waitFor(text("Back to Question Paper")));
  const QRect title = driver->rectOf(text("Back to Question Paper"));
  EXPECT_LT(title.height(), 30) << "the title fits its bar on one line";
  ASSERT_TRUE(driver->waitFor(keyed("omr-row-4-D")));
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(keyed("omr-summary-submit")))) << "the submit button is in the window";
  // The result is not asserted; the test goes on even if the countdown text has not appeared in
  // time.
  driver->pumpUntil([&] { return driver->exists(engine::find::textContaining("00:04:")); });
  driver->tap(keyed("omr-summary-submit"));
  ASSERT_TRUE(driver->waitFor(text("Are you sure you want to end this test?")));
  // The condition never holds, so this simply pumps for 600 ms and lets the sheet come to rest
  // before it is measured.
  driver->pumpUntil([] { return false; }, std::chrono::milliseconds(600));
  const QRect confirm = driver->rectOf(keyed("omr-confirm-submit"));
  const int height = controller->height();
  // The second "Submit Test" text stands in for the top of the sheet. In a window 800 high its
  // distance from the bottom must be 320, give or take 48.
  EXPECT_NEAR(double(height - driver->rectOf(text("Submit Test").at(1)).top()), 0.4 * height, 0.06 * height)
      << "the sheet opens at 40 % of the height";
  EXPECT_TRUE(controller->rect().contains(confirm));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/omr_confirmation.png");

  // The sheet follows a drag; dragged away it closes with nothing submitted.
  const auto question = text("Are you sure you want to end this test?");
  // Taken before the drag as the mark to compare with. A drag up by a fifth of the height must
  // lift the text by more than a tenth, so 160 pixels of drag at a height of 800 must give over
  // 80.
  const int top = driver->rectOf(text("Submit Test").at(1)).top();
  driver->drag(question, QPoint(0, -height / 5));
  EXPECT_TRUE(driver->pumpUntil([&] { return driver->rectOf(text("Submit Test").at(1)).top() < top - height / 10; })) << "dragged up";
  driver->drag(question, QPoint(0, height / 2));
  ASSERT_TRUE(driver->pumpUntil([&] { return !driver->exists(question); })) << "dragged away";
  EXPECT_TRUE(driver->exists(text("Back to Question Paper")));
  // Closing the sheet by dragging must not count as a confirmation, so the endpoint has had no
  // request.
  EXPECT_TRUE(server.requestsTo("/api/test_omr/end_test_attemptv4").empty());
}

TEST_F(OmrWindowTest, TheResultsOverviewAndItsTabsAreDrawnInTheWindow) {
  auto sheet = models::TestOmrModel::fromPdfData(testing::sampleOmrTest(server.rootUrl(), "4203"));
  sheet.initialize();
  // attemptQuestion counts questions from 0, while questionNo in the key counts from 1. C at index
  // 0 meets question 1's C and is right; B at index 1 meets question 2's A and is wrong.
  sheet.attemptQuestion(0, "C", 3);
  sheet.attemptQuestion(1, "B", 3);
  sheet.completeTest();
  // In seconds: 600 left and the 5 minutes shown as taken below make up 15 minutes.
  sheet.timeRemaining = "600";
  models::TestOmrSolutionModel key;
  key.data = std::vector<models::TestOmrSolution>{{.questionNo = 1, .solution = "C"}, {.questionNo = 2, .solution = "A"}};
  // Only started here; the future is kept and pumped to its end once the screen is open.
  auto stored = storage::LocalRepo::setOmrTestSolution(key, "4203");
  openSignedIn(std::make_shared<OmrResultScreen>(sheet));
  ASSERT_TRUE(driver->pumpUntil([&] { return stored.isReady(); }));
  ASSERT_TRUE(driver->waitFor(text("Your Score"), std::chrono::seconds(20))) << driver->dumpTree();
  // 2 - 0.5 gives 1.5, and one right answer out of two attempted gives the 50 %. The unanswered
  // questions lower neither figure.
  EXPECT_TRUE(driver->exists(text("1.5"))) << "1 right at +2, 1 wrong at -0.5";
  EXPECT_TRUE(driver->exists(text("50.00% Accuracy")));
  expectDrawn(text("Time Taken 00 Hours : 05 Minutes : 00 Seconds"));
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(text("Overview"))));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/omr_result.png");
  // The strip scrolls: a label past the window's edge is reached and drawn whole once tapped.
  driver->tap(text("Unattempted"));
  // Questions 1 and 2 have answers, so question 3 is the first that this tab can list.
  ASSERT_TRUE(driver->waitFor(text("Q-3")));
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(text("Unattempted"))));
  driver->tap(text("Incorrect"));
  // Question 2 is the one wrong answer.
  ASSERT_TRUE(driver->waitFor(text("Q-2")));
  const QRect tile = driver->rectOf(text("Q-2"));
  EXPECT_TRUE(controller->rect().contains(tile));
}

}  // namespace
}  // namespace app
