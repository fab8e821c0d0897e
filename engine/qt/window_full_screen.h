#pragma once

class QWidget;

namespace engine {

// Full screen for a top-level window, and back. A window manager puts a full-screen window over
// its screen and gives it its place back after; without one (a bare X server, a kiosk session)
// the window would keep its place and size, so it takes the screen's and its own back itself.
// The window's own state (full screen, its normal place) stays what the toolkit says.
void showWindowFullScreen(QWidget& window);
void showWindowNormal(QWidget& window);

}  // namespace engine
