/*
 * Measures the counselling and workshop pages as laid out in a window, where positions and sizes
 * can be compared. Each test signs in, waits for known sample text, compares rectangles and saves
 * a picture of the window. The tree is dumped when a first wait fails, to show what was on screen
 * instead.
 */
#include <gtest/gtest.h>

#include "app/screens/counselling/counselling_page.h"
#include "app/screens/workshop/workshop_screen.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::text;

// The counselling and workshop pages in the real (offscreen) window, signed in as the sample
// student.
class SupportWindowTest : public testing::RealWindowFixture {
 protected:
  // The whole rectangle has to lie in the window; a widget cut off at an edge does not pass.
  bool inside(const engine::Finder& finder) { return controller->rect().contains(driver->rectOf(finder)); }
};

TEST_F(SupportWindowTest, ACounsellingCardHasItsPictureBesideTheTitlePriceAndBuy) {
  openSignedIn(std::make_shared<CounsellingPage>("Counselling"));
  const auto title = text("Career Counselling: Engineering Entrance");
  ASSERT_TRUE(driver->waitFor(title, std::chrono::seconds(20))) << driver->dumpTree();
  // The first image on the page is taken to be the first card's, matching the first offer's title
  // and the first Buy.
  const QRect picture = driver->rectOf(engine::find::byType<engine::Image>().first());
  EXPECT_EQ(picture.width(), picture.height()) << "the 100 × 100 picture";
  const QRect price = driver->rectOf(text("\u20B9 499"));
  const QRect buy = driver->rectOf(text("Buy").first());
  EXPECT_GT(driver->rectOf(title).left(), picture.right()) << "the text stands beside the picture";
  // Strict comparisons, so title, price and button stand one below the other without sharing a row
  // of pixels.
  EXPECT_LT(driver->rectOf(title).bottom(), price.top());
  EXPECT_LT(price.bottom(), buy.top());
  EXPECT_TRUE(inside(text("Buy").first()));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/counselling.png");
}

TEST_F(SupportWindowTest, ABuyableWorkshopsPriceCardLiesOverTheBottomOfTheWindow) {
  openSignedIn(std::make_shared<WorkshopScreen>("Workshops"));
  ASSERT_TRUE(driver->waitFor(text("Exam Stress Masterclass"), std::chrono::seconds(20))) << driver->dumpTree();
  // Down the list to the last card, the one that can be bought.
  for (int turn = 0; turn < 10 && !driver->exists(text("Olympiad Maths Bootcamp")); ++turn)
    driver->wheel(text("Exam Stress Masterclass"), QPoint(0, -360));
  ASSERT_TRUE(driver->waitFor(text("Olympiad Maths Bootcamp")));
  driver->tap(text("View").last());
  const auto buy = text("Buy Now");
  ASSERT_TRUE(driver->waitFor(buy, std::chrono::seconds(20))) << driver->dumpTree();
  const QRect window = controller->rect();
  const QRect button = driver->rectOf(buy);
  EXPECT_TRUE(window.contains(button));
  // The button must start in the lowest quarter: in a window 800 high, below 600.
  EXPECT_GT(button.top(), window.height() * 3 / 4) << "the card sits at the bottom";
  // The expected left edge is 10 + 12 = 22, and with the tolerance of 4 anything from 18 to 26
  // passes.
  EXPECT_NEAR(driver->rectOf(text("Price")).left(), 10 + 12, 4) << "10 from the edge, inside the card's padding";
  EXPECT_TRUE(inside(text("Olympiad Maths Bootcamp").last()));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/workshop_details.png");
}

}  // namespace
}  // namespace app
