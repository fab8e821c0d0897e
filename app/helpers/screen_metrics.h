#pragma once

#include "app/config/edition_elements.h"
#include "app/config/style_values.h"

namespace app {

// The logical size of the space given to the app (the window's content area).
struct ScreenSize {
  double width = 0;
  double height = 0;
};

// Phone when the shorter side (the width in portrait, the height in landscape) is at most
// 599 logical pixels; tablet otherwise.
ScreenType screenTypeFor(ScreenSize size);

namespace UIHelper {

// Responsive units: 1 unit is 1 % of the screen's height (or width).
double heightUnits(ScreenSize size, double units);
double widthUnits(ScreenSize size, double units);

// The aspect ratio of a video area: always 16:9 on a phone; on a tablet the screen's long side
// over its short side, moved to 1.345 below 1.4 and to 1.515 between 1.4 and 1.77.
double calculateLandscapeAspectRatioAccordingToDevice(ScreenSize size, ScreenType type);

// Tile sizes in logical pixels: the edition's tile width and height for the screen type, taken
// as units of the screen height.
double getTileWidth(ScreenSize size, ScreenType type);
double getTileHeight(ScreenSize size, ScreenType type);
// Rows of the home tile grid; the review-mode spans while the app is in review mode.
double getTileSpan(ScreenType type, bool inReviewMode);

// Odd rows a light grey, even rows white.
Argb listBgColor(int row);
// Phone: 10 left and right, 15 top; tablet: 2.5 units left and right, 15 top.
Insets getCardMargin(ScreenSize size, ScreenType type);

}  // namespace UIHelper
}  // namespace app
