/*
 * Runs a daily quiz and a subjective test from start to submission in an offscreen window,
 * checking what the widget tester cannot: the colours painted and whether the results fit the
 * window. Each test opens its screen from a button on a signed-in home page, acts through the
 * driver, and waits for the server's replies by watching for text. Screenshots are saved in the
 * test output directory along the way.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/helpers/test_helper.h"
#include "app/screens/quiz/daily_quiz.h"
#include "app/screens/quiz/quiz_questions_page.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

engine::Finder keyed(const std::string& name) { return byKey(engine::ValueKey<std::string>(name)); }

// The daily quiz and a subjective test in the real (offscreen) window, under the app's own
// providers, signed in as the sample student.
class QuizWindowTest : public testing::RealWindowFixture {
 protected:
  // Shows a button whose tap runs the given action with a context from inside the app. A failed
  // ASSERT here ends just this helper and not the calling test, so each test goes on to wait for
  // its own first screen.
  void openFromHome(std::function<void(engine::BuildContext&)> open) {
    showSignedIn(engine::Builder([open](engine::BuildContext& context) -> engine::ViewRef {
      return engine::Scaffold({.body = engine::Center(engine::TextButton({.onPressed = [&context, open] { open(context); },
                                                                           .child = engine::Text("open")}))});
    }));
    ASSERT_TRUE(driver->waitFor(text("open")));
    driver->tap(text("open"));
  }
  // Compares each channel with a strict limit of 30, so a target of 202 accepts 173 to 231. This
  // leaves room for small differences in how the colour is painted.
  static bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 && std::abs(a.blue() - b.blue()) < 30;
  }
};

TEST_F(QuizWindowTest, AnAnsweredQuestionColoursItsOptionsAndTheResultCardFitsTheWindow) {
  openFromHome([](engine::BuildContext& context) { moveTo(context, std::make_shared<DailyQuiz>("Quiz")); });
  ASSERT_TRUE(driver->waitFor(text("Daily Maths Sprint"), std::chrono::seconds(20))) << driver->dumpTree();
  // The sample's windows lie around the present: one quiz still to come, one over.
  EXPECT_TRUE(driver->exists(engine::find::textContaining("Quiz will go live at ")));
  EXPECT_TRUE(driver->exists(text("Test has ended")));
  driver->tap(text("Attempt").at(0));
  ASSERT_TRUE(driver->waitFor(text("Question 1 / 5"), std::chrono::seconds(20))) << driver->dumpTree();
  driver->tap(keyed("quiz-option-1"));
  ASSERT_TRUE(driver->waitFor(text("Solution : ")));
  const QImage image = driver->grab();
  // The rectangles are read after the grab with no tap or wait in between, so they match the
  // layout in the image. Each colour is sampled 4 pixels inside the option's right edge at mid
  // height, which takes the image and the rectangles to share one pixel scale.
  const QRect wrong = driver->rectOf(keyed("quiz-option-1"));
  const QRect right = driver->rectOf(keyed("quiz-option-2"));
  const QRect neutral = driver->rectOf(keyed("quiz-option-3"));
  EXPECT_TRUE(near(image.pixelColor(wrong.right() - 4, wrong.center().y()), QColor(0xFE, 0xCA, 0xCA))) << "the wrong choice is red";
  EXPECT_TRUE(near(image.pixelColor(right.right() - 4, right.center().y()), QColor(0xDC, 0xFC, 0xE7))) << "the answer is green";
  EXPECT_TRUE(near(image.pixelColor(neutral.right() - 4, neutral.center().y()), QColor(0xF5, 0xF5, 0xF5)));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/quiz_attempt.png");

  driver->tap(text("Submit"));
  ASSERT_TRUE(driver->waitFor(text("Your Rank:"), std::chrono::seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(driver->exists(text("-1/5"))) << "one wrong answer at a penalty of 1";
  const QRect card = driver->rectOf(keyed("quiz-result-card"));
  // The whole card, and the button checked after it, must lie inside the window, so the result is
  // readable without scrolling.
  EXPECT_TRUE(controller->rect().contains(card));
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(text("Take another quiz"))));
  expectDrawn(keyed("quiz-result-card"));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/quiz_result.png");
}

// The opening task is detached, so nothing here awaits it; the wait for the upload tab is what
// shows that the test has loaded.
TEST_F(QuizWindowTest, ATypedSolutionIsSubmittedFromTheAnswerPage) {
  openFromHome([](engine::BuildContext& context) { TestHelper::openSubjectiveTest(context, std::nullopt, std::nullopt, "4402").detach(); });
  ASSERT_TRUE(driver->waitFor(text("Upload Assignment"), std::chrono::seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(text("View Result"))));
  driver->tap(text("Upload Assignment"));
  ASSERT_TRUE(driver->waitFor(keyed("subjective-solution")));
  driver->enterText(keyed("subjective-solution"), "x = 5");
  driver->tap(text("Submit"));
  ASSERT_TRUE(driver->waitFor(text("Paper submitted Successfully"), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(text("Paper submitted Successfully"));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/subjective_submitted.png");
}

}  // namespace
}  // namespace app
