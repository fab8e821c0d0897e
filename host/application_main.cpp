#include "host/application_main.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#include "engine/qt/view_controller.h"
#include "host/app_delegate.h"
#include "host/main_window.h"
#include "host/screenshot.h"
#include "host/test_driver/output_capture.h"
#include "host/test_driver/test_driver.h"
#include "platform/heap/heap_tuning.h"

namespace host {

int applicationMain(int argc, char** argv) {
  platform::tuneHeapForLargeReplies();
  const auto screenshot = ScreenshotRequest::fromArguments(argc, argv);
  const auto testDriver = TestDriverRequest::fromArguments(argc, argv);
  // From the first line on, so that the harness can read all of it.
  if (testDriver) OutputCapture::start();
  // No Qt::AA_ShareOpenGLContexts here: the GL context the web views share is made with the first
  // of them, as the driver stack it loads would hold up the first frame.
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
  std::unique_ptr<TestDriver> driver;
  if (testDriver) {
    try {
      driver = std::make_unique<TestDriver>(*window);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Brightfen: %s\n", e.what());
      return 2;
    }
    std::printf("Brightfen: test driver on %s\n", driver->socketPath().c_str());
  }
  const int code = application.exec();
  delegate.applicationWillTerminate();
  return code;
}

}  // namespace host
