/*
 * Drives AVPlayerControls on a fake clock, over a controller whose method channel ends in a
 * handler that records each call. Taps go in through the view and positions through
 * controller->report(); the tests then compare the recorded calls with the texts on screen. Seek
 * taps are gathered and sent as one seekTo once 800 ms pass without another. Two tests without the
 * fixture cover the time format and what the whole widget shows on this platform.
 */
#include "app/ui/av_player/av_player_controls.h"

#include <gtest/gtest.h>

#include "app/ui/av_player/av_player_view.h"
#include "app/ui/video_player/watermark.h"
#include "engine/codec/binary_messenger.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

namespace app {
namespace {

using engine::EncodableValue;
using namespace std::chrono_literals;

// The controls over a controller bound to a fake native side that records every call.
class AVPlayerControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the controller is bound to the other end, so that no call can go unrecorded.
    hostChannel.setMethodCallHandler([this](const engine::MethodCall& call, engine::MethodResult result) {
      calls.push_back(call);
      result.success();
    });
    controller->bindChannel(std::make_unique<engine::MethodChannel>("av_player", messengers.app()));
  }

  // As the tests bear out, report() is given the position 100 s, the earliest position 20 s and
  // the live edge 200 s. With `initialized` false the controls stay in their loading state and
  // show a spinner.
  void show(bool rewindEnabled, bool initialized = true) {
    controller->rewindEnabled = rewindEnabled;
    controller->isLive = true;
    if (initialized) controller->setInitialized();
    controller->report(100, 20, 200, 0);
    tester.pumpView(engine::SizedBox({.width = 640, .height = 360,
                                      .child = std::make_shared<AVPlayerControls>(
                                          AVPlayerControlsOptions{.controller = controller, .rewindEnabled = rewindEnabled})}));
  }
  bool shown(const std::string& text) { return tester.exists(engine::find::text(text)); }
  void tapIcon(const char* label) {
    tester.tap(engine::find::byKey(engine::ValueKey<std::string>(label)));
    tester.pump();
  }
  std::vector<std::string> methods() {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.method);
    return names;
  }
  // at() throws if the call was never made, so the test fails instead of reading past the end.
  double seekSeconds(std::size_t index) {
    return calls.at(index).arguments.find("seconds")->get<double>();
  }

  engine::ViewTester tester;
  engine::MessengerPair messengers;
  engine::MethodChannel hostChannel{"av_player", messengers.host()};
  std::shared_ptr<AVPlayerController> controller = std::make_shared<AVPlayerController>();
  std::vector<engine::MethodCall> calls;
};

TEST_F(AVPlayerControlsTest, TapsInQuickSuccessionSeekOnceByTheirSumClampedToTheLiveEdge) {
  show(true);
  // Each tap comes 500 ms after the one before, inside the 800 ms wait, and so starts the wait
  // again. That is why nothing has been sent 1.5 s after the first tap.
  for (int tap = 0; tap < 3; ++tap) {
    tapIcon("Forward 10 seconds");
    tester.pump(500ms);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(shown("+30s"));
  tester.pump(300ms);  // 800 ms after the last tap
  tester.pump();
  ASSERT_EQ(methods(), std::vector<std::string>{"seekTo"});
  // 100 + 3 x 10 = 130, sent in a single call.
  EXPECT_EQ(seekSeconds(0), 130.0);
  EXPECT_FALSE(shown("+30s"));

  // 195 + 10 = 205 lies past the live edge, so the seek goes to 200.
  controller->report(195, 20, 200, 0);
  tapIcon("Forward 10 seconds");
  tester.pump(800ms);
  EXPECT_EQ(seekSeconds(1), 200.0);

  // 25 - 10 = 15 lies before the earliest position, so the target is 20. The label still reads
  // -10s: it tells the steps tapped, not the distance moved.
  controller->report(25, 20, 200, 0);
  tapIcon("Back 10 seconds");
  EXPECT_TRUE(shown("-10s"));
  EXPECT_TRUE(shown("00:20"));  // the target, not before the earliest position
  tester.pump(700ms);
  tester.pump();
  EXPECT_FALSE(shown("-10s"));  // the preview goes before the seek
  tester.pump(100ms);
  EXPECT_EQ(seekSeconds(2), 20.0);
}

TEST_F(AVPlayerControlsTest, GoLiveShowsOnlyMoreThanTenSecondsBehind) {
  show(true);
  EXPECT_TRUE(shown("01:40 / 03:20"));
  EXPECT_TRUE(shown("GO LIVE"));
  EXPECT_FALSE(shown("LIVE"));
  tester.tap(engine::find::text("GO LIVE"));
  tester.pump();
  EXPECT_EQ(methods(), std::vector<std::string>{"jumpToLive"});
  controller->report(190, 20, 200, 0);
  tester.pump();
  EXPECT_FALSE(shown("GO LIVE"));
  controller->report(189.5, 20, 200, 0);
  tester.pump();
  EXPECT_TRUE(shown("GO LIVE"));
}

TEST_F(AVPlayerControlsTest, AStreamWithoutRewindShowsTheBadgeAndIgnoresSeekTaps) {
  show(false);
  EXPECT_TRUE(shown("LIVE"));
  EXPECT_FALSE(shown("GO LIVE"));
  EXPECT_FALSE(tester.exists(engine::find::byType<engine::Slider>()));
  tapIcon("Forward 10 seconds");
  // Longer than the 800 ms wait, so a seek that had been gathered would have been sent by now.
  tester.pump(1s);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(shown("+10s"));
}

TEST_F(AVPlayerControlsTest, PlaybackTogglesAndTheControlsHideThreeSecondsAfterTheLastTouch) {
  show(true);
  tapIcon("Play");
  EXPECT_EQ(methods(), std::vector<std::string>{"play"});
  EXPECT_TRUE(controller->isPlaying);
  tester.pump(2s);
  tester.tap(engine::find::byKey(engine::ValueKey<std::string>("Pause")));
  tester.pump();
  EXPECT_EQ(methods().back(), "pause");
  // The Pause tap started the three seconds again: 2.5 s after it the controls still show, though
  // 4.5 s have passed since Play, and 3.1 s after it they are gone. GO LIVE stands for the
  // controls as a whole, as the position stays 100 s behind the edge.
  tester.pump(2500ms);
  tester.pump();
  EXPECT_TRUE(shown("GO LIVE"));
  tester.pump(600ms);
  tester.pump();
  EXPECT_FALSE(shown("GO LIVE"));
}

TEST_F(AVPlayerControlsTest, AnErrorShowsItsTextOverTheVideo) {
  show(true, false);
  EXPECT_TRUE(tester.exists(engine::find::byType<engine::CircularProgressIndicator>()));
  controller->setError("Stream unavailable");
  tester.pump();
  EXPECT_TRUE(shown("Stream unavailable"));
}

// Parts of a second are cut off, not rounded, so 65.9 reads 01:05. The hours part appears from
// 3600 on: 3725 = 1 x 3600 + 2 x 60 + 5 gives 01:02:05.
TEST(AVPlayerFormatTime, MinutesUnderAnHourElseHours) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00"}, {65, "01:05"}, {65.9, "01:05"}, {3599, "59:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}};
  for (const auto& c : cases) EXPECT_EQ(AVPlayerControls::_formatTime(c.seconds), c.text) << c.seconds;
}

TEST(AVPlayerWidget, OnThisPlatformShowsTheNoteAndTheWatermarkWithoutControls) {
  engine::ViewTester tester;
  tester.pumpView(std::make_shared<AVPlayerWidget>(AVPlayerWidgetOptions{.url = "https://live.test/a.m3u8", .rewindEnabled = true}));
  tester.pump(5s);
  tester.pump();
  EXPECT_TRUE(tester.exists(engine::find::text("AVPlayer only supported on iOS")));
  EXPECT_TRUE(tester.exists(engine::find::byType<Watermark>()));
  EXPECT_FALSE(tester.exists(engine::find::byType<AVPlayerControls>()));
}

}  // namespace
}  // namespace app
