#include "host/application_main.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/qt/view_controller.h"
#include "host/app_delegate.h"
#include "host/main_window.h"

namespace host {

int applicationMain(int argc, char** argv) {
  QString screenshot;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = QString::fromLocal8Bit(argv[i + 1]);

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

  if (!screenshot.isEmpty()) {
    MainWindow* shown = window.get();
    window->contentViewController().setFirstFrameCallback([shown, screenshot] {
      const bool saved = shown->grab().save(screenshot);
      std::fprintf(saved ? stdout : stderr, saved ? "Brightfen: screenshot saved to %s\n" : "Brightfen: cannot save %s\n",
                   screenshot.toLocal8Bit().constData());
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return application.exec();
}

}  // namespace host
