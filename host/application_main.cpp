#include "host/application_main.h"

#include <QApplication>
#include <cstdio>

#include "engine/qt/view_controller.h"
#include "host/app_delegate.h"
#include "host/main_window.h"
#include "host/screenshot.h"

namespace host {

int applicationMain(int argc, char** argv) {
  const auto screenshot = ScreenshotRequest::fromArguments(argc, argv);
  // The web views share the window's GL contexts.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  AppDelegate delegate(application);
  std::unique_ptr<MainWindow> window;
  try {
    window = MainWindow::load(engine::ViewControllerOptions{});
  } catch (const engine::EngineStartError& e) {
    std::fprintf(stderr, "Brightfen: %s\n", e.what());
    return 1;
  }
  window->show();
  delegate.applicationDidFinishLaunching(*window);

  if (screenshot) armScreenshot(*window, *screenshot);
  const int code = application.exec();
  delegate.applicationWillTerminate();
  return code;
}

}  // namespace host
