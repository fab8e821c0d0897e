/*
 * Checks the functions that work out the player controls' time texts, skips, mute, double-tap
 * sides, bar heights and watermark place, with no player or view involved.
 */
#include "app/ui/video_player/player_controls_rules.h"

#include <gtest/gtest.h>

namespace app::player_controls {
namespace {

using namespace std::chrono_literals;

TEST(PlayerControlsRules, TimesReadAsTwoDigitParts) {
  EXPECT_EQ(formatPosition(1h + 2min + 3s), "01:02:03");
  EXPECT_EQ(formatPosition(5s), "00:05");
  // The position comes first, then the duration: 175 - 100 = 75 s.
  EXPECT_EQ(formatRemaining(100s, 175s), "-01:15");
}

TEST(PlayerControlsRules, SkipsStayInsideTheVideo) {
  EXPECT_EQ(skipBack(10s), 0ms);
  EXPECT_EQ(skipBack(40s), 25s);
  EXPECT_EQ(skipForward(95s, 100s), 100s);
  EXPECT_EQ(skipForward(10s, 100s), 25s);
}

// toggleMute() gives back the volume to remember along with the new one, and the caller must pass
// it in again. With nothing remembered, unmuting gives 0.5.
TEST(PlayerControlsRules, MuteRemembersTheVolumeAndDefaultsToAHalf) {
  auto muted = toggleMute(0.8, std::nullopt);
  EXPECT_EQ(muted.volume, 0);
  EXPECT_EQ(toggleMute(muted.volume, muted.remembered).volume, 0.8);
  EXPECT_EQ(toggleMute(0, std::nullopt).volume, 0.5);
}

TEST(PlayerControlsRules, DoubleTapsAndBarsFollowTheScreen) {
  EXPECT_EQ(doubleTapSide(600, 1000), DoubleTapSide::forward);
  // The exact middle counts as forward.
  EXPECT_EQ(doubleTapSide(500, 1000), DoubleTapSide::forward);
  EXPECT_EQ(doubleTapSide(499, 1000), DoubleTapSide::backward);
  EXPECT_EQ(barHeight({1200, 800}), 47);
  EXPECT_EQ(barHeight({800, 1200}), 30);
}

TEST(PlayerControlsRules, TheWatermarkStaysInsideItsRanges) {
  struct Case {
    engine::Size screen;
    bool landscape, fullHeight;
    double maxLeft, maxBottom;
  } cases[] = {{{1000, 800}, true, false, 920, 800}, {{400, 700}, false, false, 320, 200}, {{400, 700}, false, true, 320, 700}};
  for (const auto& c : cases) {
    for (int i = 0; i < 50; ++i) {
      auto at = watermarkOffset(c.screen, c.landscape, c.fullHeight, randomPosition(), randomPosition());
      EXPECT_GE(at.left, 0);
      EXPECT_LT(at.left, c.maxLeft);
      EXPECT_GE(at.bottom, 0);
      EXPECT_LT(at.bottom, c.maxBottom);
    }
    // Random draws can only show that the range is not too wide. Shares close to 1 must also land
    // close to the limits, which shows that it is not too narrow.
    auto edge = watermarkOffset(c.screen, c.landscape, c.fullHeight, 0.999999, 0.999999);
    EXPECT_NEAR(edge.left, c.maxLeft, 0.01);
    EXPECT_NEAR(edge.bottom, c.maxBottom, 0.01);
  }
}

}  // namespace
}  // namespace app::player_controls
