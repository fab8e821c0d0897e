#include "host/main_window.h"

#include <QCloseEvent>
#include <QScreen>

#include "engine/qt/view_controller.h"
#include "host/generated_plugin_registrant.h"

namespace host {

MainWindow::MainWindow(WindowPlaceStore places) : places_(std::move(places)) {
  setWindowTitle("Brightfen");
  const QRect available = screen()->availableGeometry();
  setMinimumSize(WindowGeometry::minimumFor(available));
  setGeometry(WindowGeometry::opening(available, places_.load()));
}

std::unique_ptr<MainWindow> MainWindow::load(const engine::ViewControllerOptions& engineOptions, WindowPlaceStore places) {
  std::unique_ptr<MainWindow> window(new MainWindow(std::move(places)));
  window->awakeFromNib(engineOptions);
  return window;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A maximised or full-screen window comes back at the size it had before.
  places_.save(isMaximized() || isFullScreen() ? normalGeometry() : geometry());
  QMainWindow::closeEvent(event);
}

void MainWindow::awakeFromNib(const engine::ViewControllerOptions& engineOptions) {
  auto controller = std::make_unique<engine::ViewController>(engineOptions);  // starts the engine
  const QRect frame = geometry();
  setCentralWidget(controller.get());
  controller_ = controller.release();
  setGeometry(frame);
  update();
  RegisterGeneratedPlugins(*controller_);
  // The base window has no set-up step of its own to run here.
}

}  // namespace host
