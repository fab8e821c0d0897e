/*
 * Checks the 10-second seek buttons in steps: first the arithmetic of their targets alone, then
 * their place in the tool bar, then the effect of clicks on a paused player and on a view that has
 * no player. Seeks end asynchronously, so the click test waits for the seeking state to pass
 * before it reads the time.
 */
#include <QPushButton>
#include <QHBoxLayout>

#include "host/ksplayer/seek_targets.h"
#include "tests/host/ksplayer/ks_player_harness.h"

namespace host::testing {
namespace {

using player::PlaybackState;

TEST(SeekTargets, TenSecondsEitherWayWithinTheItem) {
  struct Case {
    double current;
    double backward;
    double forward;  // in an item of 60 seconds
  };
  // Backward never goes below 1 second: 4 - 10 and 10 - 10 both give 1, and even 0 moves up to 1.
  // Forward is capped by the length: 55 + 10 gives 60. The values are whole numbers, which doubles
  // hold exactly, so plain equality is enough.
  for (const Case c : {Case{4, 1, 14}, Case{10, 1, 20}, Case{25, 15, 35}, Case{0, 1, 10}, Case{55, 45, 60}, Case{60, 50, 60}}) {
    EXPECT_EQ(backwardSeekTarget(c.current), c.backward) << c.current;
    EXPECT_EQ(forwardSeekTarget(c.current, 60), c.forward) << c.current;
  }
  // A stream of unknown length has no end to stop at.
  EXPECT_EQ(forwardSeekTarget(25, 0), 35);
}

using SeekButtonsTest = KSPlayerTest;

TEST_F(SeekButtonsTest, SitAfterTheToolBarsOwnControls) {
  auto view = viewOfClip();
  PlayerView& playerView = *view->playerView();
  auto* stack = playerView.backwardButton()->parentWidget();
  ASSERT_EQ(stack, playerView.forwardButton()->parentWidget());
  auto* row = static_cast<QHBoxLayout*>(stack->layout());
  EXPECT_EQ(row->spacing(), 10);
  EXPECT_EQ(row->indexOf(playerView.backwardButton()), 0);
  EXPECT_EQ(row->indexOf(playerView.forwardButton()), 1);
  QLayout* bar = playerView.buttonRow()->layout();
  EXPECT_EQ(bar->indexOf(stack), bar->count() - 1);
  EXPECT_FALSE(playerView.backwardButton()->icon().isNull());
}

TEST_F(SeekButtonsTest, ButtonsSeekThePlayingItem) {
  auto view = viewOfClip();
  player::Player& player = view->playerView()->playerLayer()->player();
  // Without the pause, playback would move the time on between the seek and the exact comparison.
  player.pause();
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::paused; })) << player.errorMessage();

  // From 0: forward stops at the end of the 3-second item, backward lands at 1 second.
  view->playerView()->forwardButton()->click();
  ASSERT_TRUE(waitFor([&] { return player.state() != PlaybackState::seeking; }));
  EXPECT_DOUBLE_EQ(player.currentTime(), player.duration());
  view->playerView()->backwardButton()->click();
  ASSERT_TRUE(waitFor([&] { return player.state() != PlaybackState::seeking; }));
  EXPECT_DOUBLE_EQ(player.currentTime(), 1);
}

TEST_F(SeekButtonsTest, WithoutAPlayerBackwardOnlySaysSo) {
  // No address is given, so the view has no player layer and the clicks find nothing to seek.
  auto view = makeView(engine::EncodableMap{});
  ::testing::internal::CaptureStderr();
  view->playerView()->backwardButton()->click();
  view->playerView()->forwardButton()->click();
  // Two clicks but one line: backward reports the absent time, while forward stays silent. The
  // double space is part of the expected text.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Seeking  Current playback time is nil.\n");
  EXPECT_EQ(view->playerView()->playerLayer(), nullptr);
}

}  // namespace
}  // namespace host::testing
