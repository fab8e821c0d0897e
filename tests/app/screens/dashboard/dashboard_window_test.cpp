#include <gtest/gtest.h>

#include "app/screens/dashboard/sliders/dashboard_sliders.h"
#include "app/screens/dashboard/sliders/slider_card.h"
#include "app/screens/home/home.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/home/placeholders/pending_screen.h"
#include "app/screens/notifications/notification_history_screen.h"
#include "app/screens/opening/opening.h"
#include "app/screens/otp/otp_authentication.h"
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

}  // namespace
}  // namespace app
