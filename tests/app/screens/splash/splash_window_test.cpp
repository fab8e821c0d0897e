#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/screens/opening/pemblosar_style_opening.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

class SplashWindowTest : public testing::RealWindowFixture {};

// A store found damaged at start: the student reads why the app is empty on the screen the
// splash leads to, drawn inside the window over it, and the notice goes after a while.
TEST_F(SplashWindowTest, TheDamagedStoreNoticeIsReadOnTheOpeningScreen) {
  const auto dir = dataHome / "brightfen";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "preferences.sqlite3", std::ios::binary) << std::string(4096, 'x');
  const auto notice = text("Your saved data could not be read, so the app has started afresh.");
  startRealApp();
  ASSERT_TRUE(driver->waitFor(byType<PemblosarStyleOpening>(), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(notice)) << driver->dumpTree();
  EXPECT_TRUE(driver->exists(byType<PemblosarStyleOpening>()));
  const QRect drawn = driver->rectOf(notice);
  EXPECT_TRUE(controller->rect().contains(drawn)) << "off the window";
  EXPECT_GT(drawn.width(), 100);
  EXPECT_GT(messageContrast(notice), 3.0) << "readable on its bar";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/damaged_store_notice.png");
  EXPECT_TRUE(driver->waitUntilGone(notice, std::chrono::seconds(10)));
  EXPECT_TRUE(driver->exists(byType<PemblosarStyleOpening>()));
}

}  // namespace
}  // namespace app
