#include <gtest/gtest.h>

#include "app/helpers/asset_helper.h"
#include "app/screens/dashboard/sliders/dashboard_sliders.h"
#include "app/screens/dashboard/sliders/slider_card.h"
#include "app/screens/home/home.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/notifications/notification_history_screen.h"
#include "app/screens/opening/opening.h"
#include "app/screens/otp/otp_authentication.h"
#include "app/ui/image_builder.h"
#include "app/ui/inputs/input_field.h"
#include "app/ui/inputs/pin_code_field.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

engine::Finder keyed(const std::string& name) { return byKey(engine::ValueKey<std::string>(name)); }

engine::Finder toolbarLogo() {
  return engine::find::byPredicate("the toolbar logo", [](const engine::Element& e) {
    auto* image = dynamic_cast<const engine::Image*>(&e.view());
    return image && image->location == AssetHelper::toolbarLogo().path;
  });
}

// The sample student's home as the demo shows it: banners, the social row and the notification
// button, walked by clicks where they are drawn.
class DashboardWindowTest : public testing::RealWindowFixture {};

TEST_F(DashboardWindowTest, TheHomeShowsTheBannersAndLinksAndOpensTheirTargetsAndTheHistory) {
  signInToHome();
  ASSERT_TRUE(driver->waitFor(byType<BannerCarousel>(), std::chrono::seconds(20))) << driver->dumpTree();
  const auto pages = keyed("dashboard-sliders-pages");
  const QRect carousel = driver->rectOf(pages);
  EXPECT_EQ(carousel.height(), carousel.width() * 9 / 16);
  ASSERT_TRUE(driver->waitFor(keyed("social-link-WHATSAPP"), std::chrono::seconds(20))) << "the dashboard's links row";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/dashboard_banners.png");

  driver->tap(pages);
  ASSERT_TRUE(driver->waitFor(byType<CourseDetails>())) << "the first banner opens its course";
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<CourseDetails>()));

  ASSERT_TRUE(driver->waitFor(keyed("toolbar-notification-button"), std::chrono::seconds(20)));
  driver->tap(keyed("toolbar-notification-button"));
  ASSERT_TRUE(driver->waitFor(byType<NotificationHistoryScreen>()));
  ASSERT_TRUE(driver->waitFor(text("Notifications")));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/notification_history.png");
}

// The extent, along one line of `image` from `from` in steps of `step`, of the pixels that differ
// from `ground`: [first, last] offsets, or {-1, -1}.
std::pair<int, int> drawnSpan(const QImage& image, QPoint from, QPoint step, int count, QColor ground) {
  int first = -1, last = -1;
  for (int i = 0; i < count; ++i) {
    const QColor at = image.pixelColor(from + step * i);
    if (std::abs(at.red() - ground.red()) + std::abs(at.green() - ground.green()) + std::abs(at.blue() - ground.blue()) > 30) {
      if (first < 0) first = i;
      last = i;
    }
  }
  return {first, last};
}

// The home in a desktop-sized window (1600 by 1000): the banner shows whole, the bottom bar lies
// flat on its white panel, and the sideways strip of tiles takes the plain wheel.
TEST_F(DashboardWindowTest, InALargeWindowTheBannerIsWholeTheBarIsFlatAndTheWheelWalksTheTiles) {
  controller->resize(1600, 1000);
  installNetworkImages();
  signInToHome();
  const auto pages = keyed("dashboard-sliders-pages");
  ASSERT_TRUE(driver->waitFor(pages, std::chrono::seconds(20))) << driver->dumpTree();
  const QRect carousel = driver->rectOf(pages);
  EXPECT_EQ(carousel.height(), 300) << "the landscape height";
  // The banner picture (16:9) shows whole, centred in the carousel: the page shows beside it,
  // where a picture cropped to the carousel's width would reach the edges.
  const QColor page = driver->grab().pixelColor(5, carousel.top() - 8);
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 30;
  };
  EXPECT_TRUE(driver->pumpUntil([&] {
    const QImage shown = driver->grab();
    const int y = carousel.center().y();
    const auto down = drawnSpan(shown, {carousel.center().x(), carousel.top()}, {0, 1}, carousel.height(), page);
    return near(shown.pixelColor(carousel.left() + 20, y), page) && near(shown.pixelColor(carousel.right() - 20, y), page) &&
           !near(shown.pixelColor(carousel.center().x(), y), page) && down.second - down.first + 1 >= carousel.height() - 12;
  }, std::chrono::seconds(20))) << "the whole banner, its full height, with the page beside it";
  const QImage image = driver->grab();
  driver->grab().save(BF_TEST_OUTPUT_DIR "/dashboard_large.png");

  // The bar's panel is white from side to side, with no grey band where the bar's items are.
  const QRect panel = driver->rectOf(keyed("home-bottom-panel"));
  const QRect bar = driver->rectOf(keyed("home-bottom-bar"));
  int grey = 0;
  for (int y = bar.top(); y <= bar.bottom(); ++y) {
    const QColor at = image.pixelColor(panel.left() + 3, y);
    grey += at.lightness() < 245;
  }
  EXPECT_EQ(grey, 0) << "beside the items the bar shows its white panel";

  // The wheel over the tiles moves them until the last one shows; the page stays put.
  const auto strip = keyed("dashboard-tiles");
  ASSERT_TRUE(driver->waitFor(strip, std::chrono::seconds(20)));
  const QRect pageBefore = driver->rectOf(pages);
  ASSERT_FALSE(driver->exists(text("Featured Videos")));
  for (int i = 0; i < 120 && !driver->exists(text("Featured Videos")); ++i) driver->wheel(strip, {0, -120});
  EXPECT_TRUE(driver->exists(text("Featured Videos"))) << "the 25th tile";
  EXPECT_EQ(driver->rectOf(pages), pageBefore) << "the page did not scroll";
}

// In a phone-wide window the centred logo keeps clear of the search button.
TEST_F(DashboardWindowTest, InANarrowWindowTheLogoKeepsClearOfTheSearchButton) {
  controller->resize(360, 760);
  signInToHome();
  const auto search = keyed("toolbar-search-button");
  ASSERT_TRUE(driver->waitFor(search, std::chrono::seconds(20))) << driver->dumpTree();
  const auto logo = toolbarLogo();
  const QRect picture = driver->rectOf(logo), button = driver->rectOf(search);
  EXPECT_LE(picture.right(), button.left()) << "the logo ends before the search button";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/home_narrow.png");
}

}  // namespace
}  // namespace app
