#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codec/binary_messenger.h"
#include "engine/qt/plugin_registrar.h"
#include "engine/views/build_owner.h"

namespace engine {

class QtEventLoop;
class Renderer;
class InputDispatch;
class PlatformViewRegistry;

// The window and desktop calls the app makes: "SystemChrome.setPreferredOrientations" (a list of
// orientation names), "SystemChrome.setEnabledSystemUIMode" and "Clipboard.setData" ({"text"}).
inline constexpr const char* kSystemChannel = "brightfen/platform";

// The application library could not be loaded or started.
class EngineStartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ViewControllerOptions {
  // The application library to load and run; none: start without one (tests show views
  // through setRootView). The default is libApp.so beside the program.
  std::optional<std::string> appLibrary = defaultAppLibrary();
  static std::string defaultAppLibrary();
};

// The engine's view controller: a content widget that owns the engine side of one window (the
// element tree, the channels between app and host, the platform-view factories) and shows the
// tree through the renderer. Creating it starts the engine.
class ViewController final : public QWidget, public PluginRegistry {
 public:
  // Throws EngineStartError when the application library is missing or fails to start.
  explicit ViewController(ViewControllerOptions options = {}, QWidget* parent = nullptr);
  ~ViewController() override;

  EventLoop& loop() const;
  BuildOwner& owner() const { return *owner_; }
  MessengerPair& messengers() { return messengers_; }
  PlatformViewRegistry& platformViews() { return *platformViews_; }
  Renderer& renderer() const { return *renderer_; }
  const RegistrationLog& registrationLog() const { return log_; }

  PluginRegistrar& registrarForPlugin(const std::string& key) override;

  // The app's content; the window's MediaQuery goes around it.
  void setRootView(ViewRef view);
  // Draws a frame now (build, then mirror onto widgets).
  void renderFrame();
  // Called once, after the first frame has been painted.
  void setFirstFrameCallback(std::function<void()> callback) { firstFrame_ = std::move(callback); }
  // Start-up work the first frame does not need: run on a later turn of the loop, once the first
  // frame has been painted, so that it does not hold up what the window first shows.
  void afterFirstFrame(std::function<void()> work);
  // Called after each painted frame that showed a newly built tree.
  void setFrameCallback(std::function<void()> callback) { everyFrame_ = std::move(callback); }
  int framesDrawn() const { return frames_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void startApp(const std::string& path);
  void showRoot();
  void scheduleFrame();
  void updateLifecycle();

  std::unique_ptr<QtEventLoop> ownLoop_;
  EventLoop* loop_ = nullptr;
  MessengerPair messengers_;
  std::unique_ptr<PlatformViewRegistry> platformViews_;
  RegistrationLog log_;
  std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars_;
  std::unique_ptr<BuildOwner> owner_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputDispatch> input_;
  FrameChanges pending_;
  ViewRef content_;
  void* appLibrary_ = nullptr;
  std::function<void()> firstFrame_;
  std::vector<std::function<void()>> afterFirstFrame_;
  bool firstFrameShown_ = false;  // the first-frame callback has run
  std::function<void()> everyFrame_;
  int framesPainted_ = 0;
  QWidget* watchedWindow_ = nullptr;
  bool frameScheduled_ = false;
  bool painted_ = false;
  int frames_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
