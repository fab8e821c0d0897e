#include "tests/engine/qt/qt_test_app.h"

#include <QApplication>

namespace engine::testing {

QApplication& qtTestApp() {
  static int argc = 1;
  static char name[] = "qt-test";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A web page opened in the window needs the shared GL contexts (without them the web engine
  // crashes on its first page). The shipped program makes them with its first web view; a test
  // program that links the web view in has its engine look for them as the application starts.
  if (!QCoreApplication::instance()) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace engine::testing
