#pragma once

#include <QMainWindow>
#include <memory>

namespace engine {
class ViewController;
struct ViewControllerOptions;
}  // namespace engine

namespace host {

// The main window. `load` makes it as the interface file describes it (title, phone-sized
// frame) and then runs its set-up.
class MainWindow final : public QMainWindow {
 public:
  // Throws engine::EngineStartError when the engine cannot start the application library.
  static std::unique_ptr<MainWindow> load(const engine::ViewControllerOptions& engineOptions);

  engine::ViewController& contentViewController() const { return *controller_; }

 private:
  MainWindow();
  void awakeFromNib(const engine::ViewControllerOptions& engineOptions);

  engine::ViewController* controller_ = nullptr;
};

}  // namespace host
