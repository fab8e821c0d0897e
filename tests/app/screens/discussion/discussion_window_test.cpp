/*
 * Opens the discussion and instant doubts pages in a real window and checks what a widget tree
 * alone cannot show: where things land, whether they fit and what colour they are drawn in. Each
 * test signs in, waits for a text that comes with the loaded page, and then measures rectangles in
 * window coordinates. The pictures saved along the way are for looking at; no check reads them.
 */
#include <gtest/gtest.h>

#include "app/helpers/page_route.h"
#include "app/screens/discussion/discussion.h"
#include "app/screens/instant_doubts/instant_doubts.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

engine::Key key(const std::string& name) { return engine::ValueKey<std::string>(name); }

// The doubt list, a doubt's thread and the instant doubts page in the real (offscreen) window,
// signed in as the sample student.
class DiscussionWindowTest : public testing::RealWindowFixture {
 protected:
  // True when the whole rectangle fits; one that sticks out by a pixel fails.
  bool inside(const engine::Finder& finder) { return controller->rect().contains(driver->rectOf(finder)); }
  // Whether most of the box is drawn near `color`.
  double share(const QRect& box, QColor color) {
    // Returns a fraction from 0 to 1. The box has to lie within the window, since the grabbed
    // image has no pixels beyond it.
    const QImage image = driver->grab();
    int near = 0, all = 0;
    // Samples every second pixel both ways, about a quarter of the box. QRect's bottom and right
    // are inclusive, hence <=. Each channel has to differ by less than 30: against black, (29, 29,
    // 29) counts and (30, 0, 0) does not.
    for (int y = box.top(); y <= box.bottom(); y += 2)
      for (int x = box.left(); x <= box.right(); x += 2, ++all) {
        const QColor pixel = image.pixelColor(x, y);
        if (std::abs(pixel.red() - color.red()) < 30 && std::abs(pixel.green() - color.green()) < 30 &&
            std::abs(pixel.blue() - color.blue()) < 30)
          ++near;
      }
    // A box without samples gives 0 instead of a division by zero.
    return all ? double(near) / all : 0;
  }
};

TEST_F(DiscussionWindowTest, TheDoubtListDrawsItsCardsPhotoAndButtonInsideTheWindow) {
  openSignedIn(std::make_shared<Discussion>(DiscussionOptions{.title = "Discussions", .myDoubts = false, .courseId = "-1"}));
  const auto newest = text("Which chapters carry the most marks in the board paper?");
  ASSERT_TRUE(driver->waitFor(newest, std::chrono::seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(inside(newest));
  const QRect button = driver->rectOf(byKey(key("add-discussion")));
  EXPECT_TRUE(controller->rect().contains(button)) << "the new-doubt button is in reach";
  // Trimming 4 pixels from each side leaves the edges out, and 0.3 leaves room for what is drawn
  // on top of the black.
  EXPECT_GT(share(button.adjusted(4, 4, -4, -4), QColor(0, 0, 0)), 0.3) << "a black button";
  // The first doubt's photo is cropped to 16:9 under its text.
  const QRect photo = driver->rectOf(byType<engine::AspectRatio>().first());
  // Guards the division below.
  ASSERT_GT(photo.height(), 0);
  // 16:9 is about 1.78, so ratios from roughly 1.73 to 1.83 pass, which absorbs rounding to whole
  // pixels.
  EXPECT_NEAR(double(photo.width()) / photo.height(), 16.0 / 9.0, 0.05);
  EXPECT_LT(driver->rectOf(newest).bottom(), photo.top());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/doubts.png");

  driver->tap(text("Why does the equilibrium constant not change when we add a catalyst?"));
  const auto answer = text("Exactly, the position stays put.");
  ASSERT_TRUE(driver->waitFor(answer, std::chrono::seconds(20))) << driver->dumpTree();
  const QRect bar = driver->rectOf(byKey(key("write-comment")));
  EXPECT_TRUE(controller->rect().contains(bar)) << "the write bar stays at the bottom of the window";
  // Being inside the window would also hold for a bar at the top, so its upper edge must lie in
  // the lower half too.
  EXPECT_GT(bar.top(), controller->rect().height() / 2);
  driver->grab().save(BF_TEST_OUTPUT_DIR "/doubt_thread.png");
}

TEST_F(DiscussionWindowTest, TheInstantDoubtsPageShowsBothSourcesOneUnderTheOther) {
  openSignedIn(std::make_shared<InstantDoubts>("Quick Solutions"));
  // The gallery label is the lower of the two, and both are measured once it is there.
  ASSERT_TRUE(driver->waitFor(text("Select from gallery"), std::chrono::seconds(20))) << driver->dumpTree();
  const QRect camera = driver->rectOf(text("Click an image"));
  const QRect gallery = driver->rectOf(text("Select from gallery"));
  EXPECT_LT(camera.bottom(), gallery.top());
  EXPECT_TRUE(inside(text("Quick Solutions")));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/instant_doubts.png");
}

}  // namespace
}  // namespace app
