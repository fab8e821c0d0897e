#pragma once

#include <QMainWindow>
#include <memory>

#include "host/window_geometry.h"

namespace engine {
class ViewController;
struct ViewControllerOptions;
}  // namespace engine

namespace host {

// The main window. `load` makes it as the interface file describes it (title, a phone-shaped
// frame that fits the screen, or the size and place it had when last closed) and then runs its
// set-up.
class MainWindow final : public QMainWindow {
 public:
  // Throws engine::EngineStartError when the engine cannot start the application library.
  static std::unique_ptr<MainWindow> load(const engine::ViewControllerOptions& engineOptions,
                                          WindowPlaceStore places = WindowPlaceStore());

  engine::ViewController& contentViewController() const { return *controller_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  explicit MainWindow(WindowPlaceStore places);
  void awakeFromNib(const engine::ViewControllerOptions& engineOptions);

  engine::ViewController* controller_ = nullptr;
  WindowPlaceStore places_;
};

}  // namespace host
