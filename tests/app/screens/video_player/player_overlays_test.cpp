/*
 * Puts the watermark and the timestamp list, one at a time, over an otherwise empty stack and
 * checks what they show and do. Each test stores its switches and the student's phone before it
 * pumps the overlay, so that the values are in place when the overlay is built. showOver replaces
 * the tester, which lets one test go through several windows in a row. The watermark is then moved
 * by the test's clock, and the timestamp list is driven by a tap.
 */
#include <gtest/gtest.h>

#include "app/blocs/video_timestamp/video_timestamp_bloc.h"
#include "app/models/auth/sign_in_data.h"
#include "app/models/config/configuration_model.h"
#include "app/ui/video_player/video_timestamp.h"
#include "app/ui/video_player/watermark.h"
#include "engine/bloc/bloc.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/video_player/player_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::byType;

// The shared overlays over a video's stack, with the stored configuration and student.
class PlayerOverlaysTest : public testing::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    signIn("tok-asha-101", "101");
  }
  // With the student stored, and the configuration read afresh from the store as at the next start.
  template <class Change>
  void storeConfiguration(Change change) {
    ApiFixture::storeConfiguration(change);
    // Drops the copy held in memory, so that the changed switch is taken from the store and not
    // the value loaded earlier.
    config().remoteAppConfig = nullptr;
    models::SignInData user;
    user.phone = "9876543210";
    wait(storage::LocalRepo().setUserData(user));
    // Waits for the queued writes, so an overlay pumped next does not read the values from before.
    wait(storage::LocalRepo::settle());
  }
  void showOver(engine::ViewRef overlay, engine::Size window) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = window});
    tester->pumpView(engine::Application(
        {.home = engine::BlocProvider<VideoTimestampBloc>(
             {.create = [](engine::BuildContext&) { return std::make_shared<VideoTimestampBloc>(NetworkHelper{}); },
              .child = engine::Stack({.children = {engine::SizedBox::expand(), std::move(overlay)}})})}));
  }
};

TEST_F(PlayerOverlaysTest, TheWatermarkMovesInsideItsRangesAndIsOffWhenSwitchedOff) {
  // The left bound is the window's width less 80: 1000 gives 920 and 400 gives 320. The bottom
  // bound is the whole height in the wide window, but 200 in the narrow one unless fullHeight is
  // set, when it is 700.
  struct Case {
    engine::Size window;
    bool fullHeight;
    double maxLeft, maxBottom;
  } cases[] = {{{1000, 800}, false, 920, 800}, {{400, 700}, false, 320, 200}, {{400, 700}, true, 320, 700}};
  storeConfiguration([](ConfigurationModel& c) { c.basicRemoteConfig.WATER_MARK_FOR_VIDEOS = "0"; });
  showOver(std::make_shared<Watermark>(false), {1000, 800});
  // Once a read queued after the watermark's has answered, the watermark's has too.
  wait(storage::LocalRepo().getConfiguration());
  tester->pump();
  EXPECT_FALSE(tester->exists(byType<WatermarkBuilder>()));

  storeConfiguration([](ConfigurationModel& c) { c.basicRemoteConfig.WATER_MARK_FOR_VIDEOS = "1"; });
  for (const auto& c : cases) {
    showOver(std::make_shared<Watermark>(c.fullHeight), c.window);
    driveUntil([&] { return tester->exists(engine::find::text("9876543210")); });
    ASSERT_TRUE(tester->exists(engine::find::text("9876543210")));
    auto& builder = tester->state<WatermarkBuilderState>(byType<WatermarkBuilder>());
    // Before the first move the mark rests in the bottom left corner; the random-looking places
    // come only with the clock.
    EXPECT_EQ(builder.left(), 0);
    EXPECT_EQ(builder.bottom(), 0);
    for (int move = 0; move < 10; ++move) {
      tester->pump(5s);
      EXPECT_GE(builder.left(), 0);
      EXPECT_LT(builder.left(), c.maxLeft);
      EXPECT_GE(builder.bottom(), 0);
      EXPECT_LT(builder.bottom(), c.maxBottom);
    }
  }

}

TEST_F(PlayerOverlaysTest, TimestampsListTheirPointsAndATapSeeks) {
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.VIDEO_TIMESTAMP = "1"; });
  // Stays empty until the callback runs, so the assertion after the tap fails if the tap reached
  // no point.
  std::optional<models::VideoTimestampModel> sought;
  showOver(std::make_shared<VideoTimestamp>("501", "v705", false, [&](const models::VideoTimestampModel& point) { sought = point; }),
           {400, 800});
  driveUntil([&] { return tester->exists(engine::find::text("Transcripts")); });
  ASSERT_TRUE(tester->exists(engine::find::text("Worked example")));
  tester->tap(engine::find::text("Worked example"));
  ASSERT_TRUE(sought);
  EXPECT_EQ(sought->fromTime, "2");
}

}  // namespace
}  // namespace app
