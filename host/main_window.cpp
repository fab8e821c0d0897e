#include "host/main_window.h"

#include "engine/qt/view_controller.h"
#include "host/generated_plugin_registrant.h"

namespace host {

namespace {
// A phone-sized window: its shorter side stays under the 600-pixel tablet threshold.
constexpr QSize kInitialSize{420, 860};
}  // namespace

MainWindow::MainWindow() {
  setWindowTitle("Brightfen");
  resize(kInitialSize);
}

std::unique_ptr<MainWindow> MainWindow::load(const engine::ViewControllerOptions& engineOptions) {
  std::unique_ptr<MainWindow> window(new MainWindow());
  window->awakeFromNib(engineOptions);
  return window;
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
