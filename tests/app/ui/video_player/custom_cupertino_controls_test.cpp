/*
 * Exercises CustomCupertinoControls over a real VideoPlayerController whose channel ends in a
 * FakeMediaHost, all on the tester's clock. Many steps call the state's underscored methods
 * directly and then pump, so that the call reaches the host and its result comes back into
 * controller->value(). Others go through the speed sheet, taps or the host's buffering signal. The
 * page is given the fixture's own bloc, which lets a test listen to the states that double taps
 * cause.
 */
#include "app/ui/video_player/custom_cupertino_controls.h"

#include <gtest/gtest.h>

#include "app/blocs/on_player_controls/on_player_controls_bloc.h"
#include "app/helpers/page_route.h"
#include "engine/bloc/bloc.h"
#include "engine/codec/binary_messenger.h"
#include "engine/nav/application.h"
#include "engine/testing/fake_media_host.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::byType;

constexpr const char* kClip = "https://cdn.test/lesson.m3u8";

// The controls over a fake host player on the tester's clock, in a 1000 x 800 window.
class CustomCupertinoControlsTest : public ::testing::Test {
 protected:
  // The order matters: the host must know the clip before initialize() asks for it, and the
  // controller must be ready before the controls are built over it. A failed ASSERT in SetUp keeps
  // the test body from running.
  void SetUp() override {
    host.addItem(kClip, {.duration = 100s, .size = {640, 360}});
    controller = engine::media::VideoPlayerController::networkUrl(kClip, {.messenger = &messengers.app()});
    bool ready = false;
    controller->initialize().then([&] { ready = true; });
    tester.pump();
    ASSERT_TRUE(ready);
    tester.pumpView(engine::Application(
        {.home = engine::BlocProvider<OnPlayerControlsBloc>(
             {.create = [this](engine::BuildContext&) { return bloc; },
              .child = std::make_shared<CustomCupertinoControls>(CustomCupertinoControlsOptions{.controller = controller})})}));
    tester.pump(200ms);  // the controls show 200 ms after set-up
  }
  CustomCupertinoControlsState& controls() { return tester.state<CustomCupertinoControlsState>(byType<CustomCupertinoControls>()); }
  // Needs a player id, which the controller has once SetUp has initialized it.
  const engine::testing::FakeMediaHost::Player& player() { return *host.player(*controller->playerId()); }
  void seekTo(engine::Duration at) {
    controller->seekTo(at).ignore();
    tester.pump();
  }

  // Declared first and so destroyed last: the host and the controller both use this pair of
  // messengers.
  engine::MessengerPair messengers;
  engine::ViewTester tester{{.windowSize = {1000, 800}}};
  engine::testing::FakeMediaHost host{messengers.host()};
  std::shared_ptr<engine::media::VideoPlayerController> controller;
  std::shared_ptr<OnPlayerControlsBloc> bloc = std::make_shared<OnPlayerControlsBloc>();
};

// A skip is 15 s, cut to the video's length: 10 - 15 gives 0, 95 + 15 gives 100 and 50 - 15 gives
// 35.
TEST_F(CustomCupertinoControlsTest, SkipsStayInsideTheVideoAndKeepTheChosenSpeed) {
  seekTo(10s);
  controls()._skipBack();
  tester.pump();
  EXPECT_EQ(controller->value().position, 0s);
  seekTo(95s);
  controls()._skipForward();
  tester.pump();
  EXPECT_EQ(controller->value().position, 100s);

  controls()._onSpeedButtonTap();
  tester.pumpAndSettle();
  tester.tap(engine::find::text("1.5"));
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(controls().selectedSpeed(), 1.5);
  seekTo(50s);
  controls()._skipBack();
  tester.pump(1s);
  // Read from the host's player rather than from the controls, so a skip that put the speed back
  // would be seen. The position is still exactly 35 s after a pump of 1 s because the video is not
  // playing.
  EXPECT_DOUBLE_EQ(player().speed, 1.5);
  EXPECT_EQ(controller->value().position, 35s);

  // Dismissing the sheet leaves the speed as it was.
  controls()._onSpeedButtonTap();
  tester.pumpAndSettle();
  tester.pageBack();
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(controls().selectedSpeed(), 1.5);
}

TEST_F(CustomCupertinoControlsTest, MuteRestoresTheVolumeAndTimesReadAsTheBarsSay) {
  controller->setVolume(0.8).ignore();
  tester.pump();
  // The first call must keep the 0.8 it replaces, as the second has nothing else to restore it
  // from.
  controls()._toggleMute();
  tester.pump();
  EXPECT_DOUBLE_EQ(player().volume, 0);
  controls()._toggleMute();
  tester.pump();
  EXPECT_DOUBLE_EQ(player().volume, 0.8);

  seekTo(25s);
  EXPECT_TRUE(tester.exists(engine::find::text("00:25")));
  // 100 - 25 = 75 s are left, shown as a negative time.
  EXPECT_TRUE(tester.exists(engine::find::text("-01:15")));
}

TEST_F(CustomCupertinoControlsTest, ATapFlipsTheBarsWhichHideThreeSecondsLater) {
  controls()._playPause();  // play flips the shown bars away, as a tap does
  tester.pump();
  EXPECT_TRUE(controller->value().isPlaying);
  EXPECT_TRUE(controls().hidden());
  // Brings the bars back and starts the three seconds: at 2900 ms they still show, at 3000 ms they
  // are hidden.
  controls()._cancelAndRestartTimer();
  tester.pump();
  EXPECT_FALSE(controls().hidden());
  tester.pump(2900ms);
  EXPECT_FALSE(controls().hidden());
  tester.pump(100ms);
  EXPECT_TRUE(controls().hidden());

  // Play on a finished video starts it again from the beginning.
  seekTo(100s);
  controller->pause().ignore();
  tester.pump();
  controls()._playPause();
  tester.pump();
  // Compared with 1 s and not with 0, since the video is running again and may already have moved
  // on.
  EXPECT_LT(controller->value().position, 1s);
  EXPECT_TRUE(controller->value().isPlaying);
}

TEST_F(CustomCupertinoControlsTest, TheSpeedSheetListsEightSpeedsWithTheCurrentOneTicked) {
  controls()._onSpeedButtonTap();
  tester.pumpAndSettle();
  for (const char* speed : {"0.25", "0.5", "0.75", "1.0", "1.25", "1.5", "1.75", "2.0"}) EXPECT_TRUE(tester.exists(engine::find::text(speed))) << speed;
  EXPECT_EQ(tester.all(engine::find::byIcon(engine::Icons::check)).size(), 1u);
  // The tick sits in the row of 1.0.
  auto rowOf = [&](const engine::Finder& part) {
    // Gives the first row that holds the part, or null if none does. The predicate compares
    // addresses, which ties each search to that very row.
    for (const auto* row : tester.all(engine::find::byType<engine::Row>()))
      if (tester.exists(engine::descendantOf(engine::find::byPredicate("that row", [row](const engine::Element& e) { return &e == row; }), part)))
        return row;
    return static_cast<const engine::Element*>(nullptr);
  };
  EXPECT_EQ(rowOf(engine::find::byIcon(engine::Icons::check)), rowOf(engine::find::text("1.0")));
}

TEST_F(CustomCupertinoControlsTest, ADoubleTapGoesToTheHalfItWasOn) {
  std::vector<OnPlayerControlsState> states;
  auto listening = bloc->stream().listen([&](const OnPlayerControlsState& s) { states.push_back(s); });
  // The x goes in with the single tap, as doubleTap() is given only the area. The window is 1000
  // wide, so 600 lies in the right half and 499 just inside the left one.
  auto tapTwice = [&](double x) {
    const auto area = engine::descendantOf(byType<CustomCupertinoControls>(), byType<engine::Stack>()).first();
    tester.tapAt(area, {x, 400});
    tester.doubleTap(area);
    tester.pump();
  };
  // Two double taps on the same side must both come through, which makes 2 forward and 1 backward.
  tapTwice(600);
  tapTwice(600);
  tapTwice(499);
  int forward = 0, backward = 0;
  for (const auto& s : states) {
    // The bool adds 1 or 0, so other states on the stream leave both counts as they are.
    forward += std::holds_alternative<SeekForwardState>(s);
    backward += std::holds_alternative<SeekBackwardState>(s);
  }
  EXPECT_EQ(forward, 2);
  EXPECT_EQ(backward, 1);
}

TEST_F(CustomCupertinoControlsTest, BufferingShorterThanTheDelayNeverShowsTheSpinner) {
  // The downloaded player's delay, on a page of their own over the fixture's controls.
  auto slow = std::make_shared<CustomCupertinoControls>(CustomCupertinoControlsOptions{.controller = controller, .bufferingDelay = 4s});
  slow->key = engine::ValueKey<std::string>("slow-controls");
  tester.navigator()
      .push(pageRoute(engine::BlocProvider<OnPlayerControlsBloc>({.create = [this](engine::BuildContext&) { return bloc; }, .child = slow})))
      .ignore();
  tester.pumpAndSettle();
  const auto id = *controller->playerId();
  // The fixture's controls follow the same controller with a delay of their own, so the search is
  // kept to the keyed ones.
  auto spinner = [&] {
    return tester.exists(engine::descendantOf(engine::find::byKey(engine::ValueKey<std::string>("slow-controls")),
                                              byType<engine::CircularProgressIndicator>()));
  };
  host.setBuffering(id, true);
  tester.pump();
  // 39 steps of 100 ms make 3.9 s, just short of the 4 s delay. Checking at each step also catches
  // a spinner that shows only briefly.
  for (int step = 0; step < 39; ++step) {
    tester.pump(100ms);
    ASSERT_FALSE(spinner()) << "after " << (step + 1) * 100 << " ms of buffering";
  }
  host.setBuffering(id, false);
  tester.pump();
  // Longer than the whole delay, so a timer left running would have fired by now.
  tester.pump(5s);
  EXPECT_FALSE(spinner()) << "the stopped delay never fires";

  host.setBuffering(id, true);
  tester.pump();
  tester.pump(4s);
  EXPECT_TRUE(spinner()) << "buffering as long as the delay shows it";
  host.setBuffering(id, false);
  tester.pump();
  EXPECT_FALSE(spinner());
}

}  // namespace
}  // namespace app
