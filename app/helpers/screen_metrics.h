#pragma once

#include <string>

#include "app/config/edition_elements.h"
#include "app/config/style_values.h"
#include "engine/codec/binary_messenger.h"
#include "engine/codec/encodable_value.h"
#include "engine/core/future.h"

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
// The ground of the doubt screens: a light grey in this edition.
Argb getDoubtsBgColor();
// Phone: 10 left and right, 15 top; tablet: 2.5 units left and right, 15 top.
Insets getCardMargin(ScreenSize size, ScreenType type);

// The window's and the desktop's calls ("brightfen/platform") go over the app's messenger, given
// once at start-up. Without one a call fails as not implemented.
void useSystemMessenger(engine::BinaryMessenger* messenger);
engine::Future<engine::EncodableValue> invokeSystemMethod(std::string method, engine::EncodableValue arguments);

// The video player's full screen: no system bars, landscape only (on the desktop, the window
// full screen). A failed call is only logged: the player goes on in the window it has.
engine::Future<void> enterFullScreen();
// Still no system bars; portrait up only (on the desktop, the normal window).
engine::Future<void> exitFullScreen();

}  // namespace UIHelper
}  // namespace app
