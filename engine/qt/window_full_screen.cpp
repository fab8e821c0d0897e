#include "engine/qt/window_full_screen.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace engine {

// The place is set on the native window: set on the widget it would end the widget's full
// screen. With a window manager it asks for the place the manager gives anyway.
void showWindowFullScreen(QWidget& window) {
  window.showFullScreen();
  if (QWindow* handle = window.windowHandle(); handle && window.screen()) handle->setGeometry(window.screen()->geometry());
}

void showWindowNormal(QWidget& window) {
  const QRect normal = window.normalGeometry();
  window.showNormal();
  if (QWindow* handle = window.windowHandle(); handle && normal.isValid()) handle->setGeometry(normal);
}

}  // namespace engine
