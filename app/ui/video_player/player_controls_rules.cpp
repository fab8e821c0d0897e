/*
 * Stateless arithmetic for the player's controls and watermark: results depend only on the
 * arguments, except for randomPosition.
 */
#include "app/ui/video_player/player_controls_rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace app::player_controls {

std::string formatPosition(Millis position) {
  // Drops the fraction of a second and lifts negative positions to 0. For example, 3,725,900 ms
  // becomes 3725 s and prints as "01:02:05".
  const auto total = std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(position).count());
  const auto hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
  if (hours != 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

// At 61,500 ms of 120,000 the rest is 58,500 ms, giving "-00:58"; a position past the end gives
// "-00:00".
std::string formatRemaining(Millis position, Millis duration) { return "-" + formatPosition(duration - position); }

Millis skipBack(Millis position) { return std::max(Millis(0), position - Millis(15'000)); }

Millis skipForward(Millis position, Millis duration) { return std::min(duration, position + Millis(15'000)); }

// The caller must pass the remembered volume back in: 0.8 mutes to 0 and remembers 0.8, and the
// next press restores it. With nothing remembered, unmuting gives 0.5.
MuteResult toggleMute(double volume, std::optional<double> remembered) {
  if (volume != 0) return {.volume = 0, .remembered = volume};
  return {.volume = remembered.value_or(0.5), .remembered = remembered};
}

DoubleTapSide doubleTapSide(double x, double screenWidth) {
  return x >= screenWidth / 2 ? DoubleTapSide::forward : DoubleTapSide::backward;
}

double barHeight(engine::Size screen) { return screen.width > screen.height ? 47 : 30; }

WatermarkOffset watermarkOffset(engine::Size screen, bool landscape, bool fullHeight, double r, double rPrime) {
  // In portrait without fullHeight, a 700-high screen gives a range of 200.
  const double height = landscape || fullHeight ? screen.height : screen.height / 3.5;
  return {.left = (screen.width - 80) * r, .bottom = height * rPrime};
}

double randomPosition() {
  std::random_device seed;
  std::mt19937_64 source(seed());
  return std::uniform_real_distribution<double>(0.0, 1.0)(source);
}

}  // namespace app::player_controls
