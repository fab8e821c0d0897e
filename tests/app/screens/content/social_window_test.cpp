/*
 * Opens the content screens in an offscreen window and judges them by the rectangles of their
 * widgets and, for the feed, by grabbed pixels. A test opens its screen with openSignedIn, then
 * waits up to 20 seconds for a known title, and measures after that, because a widget that is not
 * yet built has no place to measure. The waits are fatal asserts, so a screen that never loads
 * ends the test before its geometry is read. Pictures of the screens are saved to
 * BF_TEST_OUTPUT_DIR for viewing by eye; nothing compares them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/models/config/configuration_model.h"
#include "app/screens/blogs/blogs.h"
#include "app/screens/current_affairs/current_affairs.h"
#include "app/screens/feed/feed.h"
#include "app/screens/telegram/telegram.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

// Current affairs, the feed, the blogs and the Telegram groups in the real (offscreen) window,
// signed in as the sample student.
class SocialWindowTest : public testing::RealWindowFixture {
 protected:
  void SetUp() override {
    RealWindowFixture::SetUp();
    installNetworkImages();  // as the program's start does
  }
  // True when the whole rectangle lies in the window; a widget scrolled half out of view does not
  // count.
  bool inside(const engine::Finder& finder) { return controller->rect().contains(driver->rectOf(finder)); }
  // The box holds a drawn picture, not one flat colour.
  bool drawn(const QRect& box) {
    // Samples the box on a grid of four pixels, two in from the edges, and counts the samples
    // unlike the centre. A 200 by 112 box gives 49 x 27 = 1323 samples, of which more than 40 must
    // differ. The summed channel difference has to pass 60, so slight shading still counts as
    // flat.
    const QImage image = driver->grab();
    const QColor flat = image.pixelColor(box.center());
    int differing = 0;
    for (int y = box.top() + 2; y < box.bottom() - 2; y += 4)
      for (int x = box.left() + 2; x < box.right() - 2; x += 4) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - flat.red()) + std::abs(c.green() - flat.green()) + std::abs(c.blue() - flat.blue()) > 60) ++differing;
      }
    return differing > 40;
  }
};

TEST_F(SocialWindowTest, CurrentAffairsTabsStandInTheirOrderAndADocumentShowsItsPictureBesideItsTitle) {
  ConfigurationModel configuration;
  auto& ca = configuration.currentAffairsRemoteConfig;
  ca.DAILY_IN_CURRENT_AFFAIRS = "1", ca.DAILY_CURRENT_AFFAIRS_POSITION = "1", ca.DAILY_IN_CURRENT_AFFAIRS_TITLE = "Today";
  ca.VIDEOS_IN_CURRENT_AFFAIRS = "1", ca.VIDEOS_CURRENT_AFFAIRS_POSITION = "2";
  ca.MONTHLY_IN_CURRENT_AFFAIRS = "1", ca.MONTHLY_CURRENT_AFFAIRS_POSITION = "3";
  // The configuration must be in place before the screen opens, as the tabs, their order and the
  // "Today" title come from it.
  config().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);  // as the start-up holds it
  openSignedIn(std::make_shared<CurrentAffairs>("Current Affairs"));
  const auto document = text("Daily Current Affairs: 16 December");
  ASSERT_TRUE(driver->waitFor(document, std::chrono::seconds(20))) << driver->dumpTree();
  const QRect today = driver->rectOf(text("Today")), videos = driver->rectOf(text("Videos")), monthly = driver->rectOf(text("Monthly"));
  // QRect::right() is left + width - 1, so tabs that touch still pass: one ending at 99 and the
  // next starting at 100. An overlap fails.
  EXPECT_LT(today.right(), videos.left());
  EXPECT_LT(videos.right(), monthly.left());
  EXPECT_LT(today.bottom(), driver->rectOf(document).top()) << "the tab strip above the list";
  const QRect tile = driver->rectOf(byType<NewsTile>().first());
  const QRect picture = driver->rectOf(engine::descendantOf(byType<NewsTile>().first(), byType<engine::Image>()));
  EXPECT_EQ(picture.width(), 70);
  EXPECT_GT(driver->rectOf(document).left(), picture.right()) << "the title beside the picture";
  EXPECT_TRUE(tile.contains(picture));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/current_affairs.png");

  driver->tap(text("Videos"));
  const auto video = text("This Week in Current Affairs");
  ASSERT_TRUE(driver->waitFor(video, std::chrono::seconds(20)));
  const QRect card = driver->rectOf(byType<CAVideoCard>().first());
  // For a card 400 wide the picture is 225 high, and the title must start more than 195 below the
  // card's top; the 30 leaves room for margins.
  EXPECT_GT(driver->rectOf(video).top(), card.top() + card.width() * 9 / 16 - 30) << "the title under the 16:9 picture";
  EXPECT_TRUE(inside(video));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/current_affairs_videos.png");
}

TEST_F(SocialWindowTest, AFeedPostShowsItsPictureAboveItsTitleAndItsAge) {
  openSignedIn(std::make_shared<Feed>("Recent Updates", "-1", true));
  const auto title = text("JEE 2027 batch admissions are open");
  ASSERT_TRUE(driver->waitFor(title, std::chrono::seconds(20))) << driver->dumpTree();
  const QRect card = driver->rectOf(byType<FeedCard>().first());
  const QRect shown = driver->rectOf(title);
  EXPECT_GT(shown.top(), card.top() + (card.width() - 20) * 9 / 16 - 10) << "the 16:9 picture stands above the title";
  // An area kept within the picture, clear of the card's edge and the title: a card 400 wide gives
  // a box of 376 by 207.
  const QRect picture(card.left() + 12, card.top() + 12, card.width() - 24, (card.width() - 24) * 9 / 16 - 4);
  // The picture can arrive after the title, so the window is grabbed again until the box is no
  // longer flat.
  EXPECT_TRUE(driver->pumpUntil([&] { return drawn(picture); })) << "the post's picture shows";
  EXPECT_TRUE(inside(title));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/feed.png");
}

TEST_F(SocialWindowTest, BlogsBringTheirSecondPageAtTheEndOfTheList) {
  openSignedIn(std::make_shared<Blogs>("Blogs"));
  ASSERT_TRUE(driver->waitFor(text("How to revise Physics in 30 days"), std::chrono::seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(inside(text("How to revise Physics in 30 days")));
  // Each turn waits a moment for the next page, which may come while the list is at its end.
  for (int turn = 0; turn < 40 && !driver->waitFor(text("The last week before the exam"), std::chrono::milliseconds(500)); ++turn)
    driver->wheel(byType<BlogCard>().first(), QPoint(0, -720));
  // The loop also ends after 40 turns without the title, so this wait is what decides the test.
  ASSERT_TRUE(driver->waitFor(text("The last week before the exam"), std::chrono::seconds(20))) << "the second page came";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/blogs.png");
}

TEST_F(SocialWindowTest, TelegramGroupsShowTheirPictureBesideTheirName) {
  openSignedIn(std::make_shared<Telegram>("40", "10"));
  const auto name = text("JEE 2027: Doubts and Announcements");
  ASSERT_TRUE(driver->waitFor(name, std::chrono::seconds(20))) << driver->dumpTree();
  // The search stays within the first card, so an image elsewhere on the screen cannot be measured
  // instead.
  const QRect picture = driver->rectOf(engine::descendantOf(byType<TelegramCard>().first(), byType<engine::Image>()));
  EXPECT_EQ(picture.width(), 40);
  EXPECT_GT(driver->rectOf(name).left(), picture.right());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/telegram.png");
}

}  // namespace
}  // namespace app
