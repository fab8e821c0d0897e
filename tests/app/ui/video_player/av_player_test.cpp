/*
 * Checks that AVPlayerView shows a note on this platform, that its controller carries the rewind
 * and live options given to the view, and that playing and seeking leave the controller unchanged.
 */
#include "app/ui/av_player/av_player_view.h"

#include <gtest/gtest.h>

#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

namespace app {
namespace {

TEST(AVPlayerView, ShowsThePlatformNoteAndItsControllerStaysIdle) {
  engine::ViewTester tester;
  auto controller = std::make_shared<AVPlayerController>();
  int changes = 0;
  auto listening = controller->addListener([&] { ++changes; });
  tester.pumpView(std::make_shared<AVPlayerView>(AVPlayerViewOptions{.url = "https://live.test/a.m3u8", .rewindEnabled = true,
                                                                     .isLive = false, .controller = controller}));
  EXPECT_TRUE(tester.exists(engine::find::text("AVPlayer only supported on iOS")));
  EXPECT_TRUE(controller->rewindEnabled);
  EXPECT_FALSE(controller->isLive);

  bool done = false;
  controller->play().then([&] { done = true; });
  controller->seekTo(30).ignore();
  tester.pump();
  // The future of play() still finishes, so a caller waiting on it is not left hanging.
  EXPECT_TRUE(done);
  EXPECT_FALSE(controller->isPlaying);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace app
