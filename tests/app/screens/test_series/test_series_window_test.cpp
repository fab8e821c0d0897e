/*
 * Opens three screens in an offscreen window and checks what is really laid out and painted there.
 * Each test goes in from a home page's button, waits for loaded content, then takes rectangles
 * from the driver and uses them directly as pixel positions in the grabbed image. The grab has to
 * come after the wait, or it would hold an earlier frame. Each test also saves a picture to the
 * output directory.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/screens/saved_questions/saved_questions_screen.h"
#include "app/screens/test_pass/test_pass_screen.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_lists.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

// The catalogue, the test pass and the practice page in the real (offscreen) window, under the
// app's own providers, signed in as the sample student.
class TestSeriesWindowTest : public testing::RealWindowFixture {
 protected:
  // Takes a factory, not a view, so the screen is built on the tap and pushed over a living home
  // page. The lambdas copy it because they run after this call has returned. A failed ASSERT here
  // leaves only this helper; the calling test carries on to its own wait.
  void openFromHome(std::function<engine::ViewRef()> screen) {
    showSignedIn(engine::Builder([screen](engine::BuildContext& context) -> engine::ViewRef {
      return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                   {.onPressed = [&context, screen] { moveTo(context, screen()); }, .child = engine::Text("open")}))});
    }));
    ASSERT_TRUE(driver->waitFor(text("open")));
    driver->tap(text("open"));
  }
  // Each channel may differ by up to 29, which leaves room for blending at edges. The pale colours
  // below still stand apart from white: the card tint FB E9 DB is 36 away in blue, and the green
  // DC FC E7 is 35 away in red.
  bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 && std::abs(a.blue() - b.blue()) < 30;
  }
};

TEST_F(TestSeriesWindowTest, TheCatalogueCardsSitInsideTheWindowOneUnderAnother) {
  openFromHome([] { return std::make_shared<AllTestSeries>(); });
  ASSERT_TRUE(driver->waitFor(text("Reasoning Sprint"), std::chrono::seconds(20))) << driver->dumpTree();
  const QRect first = driver->rectOf(byType<TestSeriesCard>().at(0));
  const QRect second = driver->rectOf(byType<TestSeriesCard>().at(1));
  EXPECT_TRUE(controller->rect().contains(first));
  // QRect::bottom() is the last row inside the rectangle, so cards that touch without overlapping
  // still pass the strict comparison.
  EXPECT_LT(first.bottom(), second.top());
  expectDrawn(byType<TestSeriesCard>().at(0));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/catalogue.png");
}

TEST_F(TestSeriesWindowTest, TheSelectedExamCategoryIsFilledWithTheTestPassAccent) {
  openFromHome([] { return std::make_shared<TestPassScreen>(true, "TestPass"); });
  ASSERT_TRUE(driver->waitFor(text("IBPS PO Pass Mocks"), std::chrono::seconds(20))) << driver->dumpTree();
  const QImage image = driver->grab();
  const QRect banking = driver->rectOf(engine::find::byKey(engine::ValueKey<std::string>("testpass-category-Banking")));
  const QRect ssc = driver->rectOf(engine::find::byKey(engine::ValueKey<std::string>("testpass-category-SSC")));
  // Samples 12 pixels in from the left edge, since the centre could hit a letter of the label
  // instead of the fill.
  EXPECT_TRUE(near(image.pixelColor(banking.left() + 12, banking.center().y()), QColor(0xFF, 0x7F, 0x0F))) << "selected";
  EXPECT_TRUE(near(image.pixelColor(ssc.left() + 12, ssc.center().y()), QColor(0xFF, 0xFF, 0xFF))) << "not selected";
  // This is the rectangle of the title and not of the card, so 4 pixels past its right end lies
  // the card's own background.
  const QRect card = driver->rectOf(text("IBPS PO Pass Mocks"));
  EXPECT_TRUE(near(image.pixelColor(card.right() + 4, card.center().y()), QColor(0xFB, 0xE9, 0xDB))) << "a tinted series card";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/test_pass.png");
}

TEST_F(TestSeriesWindowTest, APracticeChoiceColoursTheOptionsAndShowsTheSolution) {
  openFromHome([] { return std::make_shared<SavedQuestionsScreen>("Saved Questions"); });
  ASSERT_TRUE(driver->waitFor(byType<SavedQuestionCard>(), std::chrono::seconds(20))) << driver->dumpTree();
  driver->tap(byType<SavedQuestionCard>().at(0));
  ASSERT_TRUE(driver->waitFor(text("Question 1 / 2")));
  driver->tap(engine::find::byKey(engine::ValueKey<std::string>("saved-option-1")));
  // The solution appears only once the choice has been handled, so the grab after it shows the
  // coloured options.
  ASSERT_TRUE(driver->waitFor(text("Solution : ")));
  const QImage image = driver->grab();
  const QRect wrong = driver->rectOf(engine::find::byKey(engine::ValueKey<std::string>("saved-option-1")));
  const QRect right = driver->rectOf(engine::find::byKey(engine::ValueKey<std::string>("saved-option-2")));
  EXPECT_TRUE(near(image.pixelColor(wrong.right() - 4, wrong.center().y()), QColor(0xFE, 0xCA, 0xCA))) << "the wrong choice is red";
  EXPECT_TRUE(near(image.pixelColor(right.right() - 4, right.center().y()), QColor(0xDC, 0xFC, 0xE7))) << "the answer is green";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/saved_question_practice.png");
}

}  // namespace
}  // namespace app
