#pragma once

#include <chrono>
#include <optional>
#include <random>

#include "engine/views/geometry.h"

namespace app {

// The arithmetic of the on-player controls and the moving watermark, apart from their views.
namespace player_controls {

using Millis = std::chrono::milliseconds;

// "mm:ss", with "hh:" first when the hours are not 0.
std::string formatPosition(Millis position);
// "-" and the text of duration minus position.
std::string formatRemaining(Millis position, Millis duration);

// 15 s back, not below 0; 15 s forward, not past the duration.
Millis skipBack(Millis position);
Millis skipForward(Millis position, Millis duration);

// What the mute button sets, and what it remembers for the next press.
struct MuteResult {
  double volume;
  std::optional<double> remembered;
};
MuteResult toggleMute(double volume, std::optional<double> remembered);

enum class DoubleTapSide { backward, forward };
// At or right of the middle of the screen: forward.
DoubleTapSide doubleTapSide(double x, double screenWidth);

// Bar height of the controls: 47 in landscape (wider than high), 30 in portrait.
double barHeight(engine::Size screen);

// One move of the watermark: left in [0, width - 80), bottom in [0, H), where H is the screen
// height in landscape or with `fullHeight`, else the height divided by 3.5.
struct WatermarkOffset {
  double left = 0;
  double bottom = 0;
};
WatermarkOffset watermarkOffset(engine::Size screen, bool landscape, bool fullHeight, double r, double rPrime);
// A uniform number in [0, 1), each from a new random source.
double randomPosition();

}  // namespace player_controls
}  // namespace app
