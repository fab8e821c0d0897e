#include "tests/engine/qt/qt_test_app.h"

#include <QApplication>

namespace engine::testing {

QApplication& qtTestApp() {
  static int argc = 1;
  static char name[] = "qt-test";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace engine::testing
