/*
 * Sends double-tap events to the bloc and checks that OnPlayerSeekControls moves the player by 10
 * s for each one and shows a running total for that side. The events go straight into the bloc, so
 * no gesture is needed. The fake clock lets a test step past the second after which a total
 * clears.
 */
#include "app/ui/video_player/on_player_seek_controls.h"

#include <gtest/gtest.h>

#include "app/blocs/on_player_controls/on_player_controls_bloc.h"
#include "engine/codec/binary_messenger.h"
#include "engine/nav/application.h"
#include "engine/testing/fake_media_host.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// The overlay over a fake host player of 100 s, driven by the app-wide double-tap bloc.
class OnPlayerSeekControlsTest : public ::testing::Test {
 protected:
  static constexpr const char* kClip = "https://cdn.test/lesson.m3u8";

  void SetUp() override {
    // The host must know the clip before the controller asks for it.
    host.addItem(kClip, {.duration = 100s, .size = {640, 360}});
    controller = engine::media::VideoPlayerController::networkUrl(kClip, {.messenger = &messengers.app()});
    controller->initialize().ignore();
    tester.pump();
    tester.pumpView(engine::Application({.home = engine::BlocProvider<OnPlayerControlsBloc>(
                                             {.create = [this](engine::BuildContext&) { return bloc; },
                                              .child = std::make_shared<OnPlayerSeekControls>(controller)})}));
  }
  void doubleTap(OnPlayerControlsEvent side) {
    bloc->add(side);
    // Time enough for the event to reach the overlay and for the seek to come back, yet short
    // enough that several taps fall within one second and add up.
    tester.pump(50ms);
  }
  void seekTo(engine::Duration at) {
    controller->seekTo(at).ignore();
    tester.pump();
  }
  bool shows(const std::string& text) { return tester.exists(engine::find::text(text)); }

  engine::MessengerPair messengers;
  engine::ViewTester tester{{.windowSize = {1000, 800}}};
  engine::testing::FakeMediaHost host{messengers.host()};
  std::shared_ptr<engine::media::VideoPlayerController> controller;
  std::shared_ptr<OnPlayerControlsBloc> bloc = std::make_shared<OnPlayerControlsBloc>();
};

TEST_F(OnPlayerSeekControlsTest, EachDoubleTapSeeksTenSecondsAndTheSideCountsItsTaps) {
  seekTo(30s);
  for (const char* label : {"+10 secs", "+20 secs", "+30 secs"}) {
    doubleTap(SeekForward{});
    EXPECT_TRUE(shows(label)) << label;
  }
  // 30 + 3 x 10 = 60; the tap backward below then takes it to 50.
  EXPECT_EQ(controller->value().position, 60s);

  // The other side keeps a count of its own.
  doubleTap(SeekBackward{});
  EXPECT_TRUE(shows("-10 secs"));
  EXPECT_TRUE(shows("+30 secs"));
  EXPECT_EQ(controller->value().position, 50s);

  // A second after a side's last tap it clears and counts from 0 again.
  tester.pump(1s);
  // By now 1.1 s have passed since the last forward tap and 1.05 s since the backward one, so both
  // totals are gone.
  EXPECT_FALSE(shows("-10 secs"));
  EXPECT_FALSE(shows("+30 secs"));
  doubleTap(SeekForward{});
  EXPECT_TRUE(shows("+10 secs"));
}

TEST_F(OnPlayerSeekControlsTest, SeeksStopAtTheStartAndTheEnd) {
  seekTo(4s);
  doubleTap(SeekBackward{});
  EXPECT_EQ(controller->value().position, 0s);
  // The label counts taps, not distance: only 4 s were left to go back, and it still says 10.
  EXPECT_TRUE(shows("-10 secs"));

  // 95 + 10 = 105 is cut to the clip's 100 s.
  seekTo(95s);
  doubleTap(SeekForward{});
  EXPECT_EQ(controller->value().position, 100s);
}

}  // namespace
}  // namespace app
