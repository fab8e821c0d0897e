#include "engine/qt/view_controller.h"

#include <QFont>
#include <QFontDatabase>

#include "engine/widgets/font_loader.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>
#include <QClipboard>

#include "engine/codec/method_channel.h"
#include "engine/codec/platform_view_registry.h"
#include "engine/qt/app_entry_point.h"
#include "engine/qt/input_dispatch.h"
#include "engine/qt/qt_event_loop.h"
#include "engine/qt/renderer.h"
#include "engine/qt/window_full_screen.h"
#include "engine/views/app_lifecycle.h"
#include "engine/views/theme.h"

namespace engine {

namespace {

constexpr auto kFrameInterval = std::chrono::milliseconds(16);

// The app's calls on the window and the desktop. The system-interface calls of a phone map onto
// the window: only landscape orientations allowed means full screen, a portrait one the normal
// window; an empty list (a reset) and the system-bar modes change nothing on a desktop.
void handleSystemCall(QWidget& window, const MethodCall& call, const MethodResult& result) {
  if (call.method == "SystemChrome.setPreferredOrientations") {
    const auto* list = call.arguments.getIf<EncodableList>();
    if (!list) return result.error("bad-arguments", "a list of orientations is expected");
    bool portrait = false;
    for (const auto& orientation : *list)
      if (const auto* name = orientation.getIf<std::string>(); name && name->find("portrait") != std::string::npos) portrait = true;
    if (portrait && window.isFullScreen()) showWindowNormal(window);
    else if (!portrait && !list->empty() && !window.isFullScreen()) showWindowFullScreen(window);
    return result.success();
  }
  if (call.method == "SystemChrome.setEnabledSystemUIMode") return result.success();
  if (call.method == "Clipboard.setData") {
    const auto* arguments = call.arguments.getIf<EncodableMap>();
    const EncodableValue* text = arguments ? arguments->find("text") : nullptr;
    if (!text || !text->getIf<std::string>()) return result.error("bad-arguments", "a text is expected");
    QGuiApplication::clipboard()->setText(QString::fromStdString(*text->getIf<std::string>()));
    return result.success();
  }
  result.notImplemented();
}

void setRootFromApp(void* context, const ViewRef* root) {
  if (context && root) static_cast<ViewController*>(context)->setRootView(*root);
}

}  // namespace

std::string ViewControllerOptions::defaultAppLibrary() {
  return (QCoreApplication::applicationDirPath() + "/" + kAppLibraryName).toStdString();
}

ViewController::ViewController(ViewControllerOptions options, QWidget* parent)
    : QWidget(parent), platformViews_(std::make_unique<PlatformViewRegistry>()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  loop_ = EventLoop::currentOrNull();
  if (!loop_) {
    ownLoop_ = std::make_unique<QtEventLoop>();
    loop_ = ownLoop_.get();
  }
  owner_ = std::make_unique<BuildOwner>(*loop_);
  owner_->setFrameRequestHandler([this] { scheduleFrame(); });
  owner_->setFrameListener([this](const FrameChanges& changes) {
    pending_.mounted.insert(pending_.mounted.end(), changes.mounted.begin(), changes.mounted.end());
    pending_.updated.insert(pending_.updated.end(), changes.updated.begin(), changes.updated.end());
    pending_.unmounted.insert(pending_.unmounted.end(), changes.unmounted.begin(), changes.unmounted.end());
  });
  renderer_ = std::make_unique<Renderer>(*this, *platformViews_);
  // Fonts that pages fetch at run time join Qt's database; the family a page names maps onto
  // the one the file declares.
  FontLoader::setBackend([](const std::string& family, const std::vector<std::uint8_t>& bytes) {
    const int id = QFontDatabase::addApplicationFontFromData(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    if (id < 0) return false;
    const auto declared = QFontDatabase::applicationFontFamilies(id);
    const QString named = QString::fromStdString(family);
    if (!declared.isEmpty() && declared.front() != named) QFont::insertSubstitution(named, declared.front());
    return true;
  });
  input_ = std::make_unique<InputDispatch>(*this, *renderer_, [this] { return owner_->root(); });
  MethodChannel(kSystemChannel, messengers_.host()).setMethodCallHandler([this](const MethodCall& call, MethodResult result) {
    handleSystemCall(*window(), call, result);
  });
  if (options.appLibrary) startApp(*options.appLibrary);
}

ViewController::~ViewController() {
  *alive_ = false;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  // Native widgets go before the tree that placed them, the tree before its loop.
  input_.reset();
  renderer_.reset();
  owner_.reset();
  // The library stays loaded: views and callbacks made by its code may be destroyed late.
}

EventLoop& ViewController::loop() const { return *loop_; }

void ViewController::startApp(const std::string& path) {
  // Its functions bind when first called: most are not called before the first frame, and the
  // library is linked with every symbol resolved, so none can be missing later.
  appLibrary_ = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!appLibrary_) throw EngineStartError("cannot load the application library " + path + ": " + dlerror());
  using Entry = int (*)(BrightfenEngineHandle*);
  auto entry = reinterpret_cast<Entry>(dlsym(appLibrary_, kAppEntryPointName));
  if (!entry)
    throw EngineStartError("the application library " + path + " has no entry point " + kAppEntryPointName);
  BrightfenEngineHandle handle{kAppAbiVersion, loop_, &messengers_.app(), platformViews_.get(), this, &setRootFromApp};
  int result = 0;
  try {
    result = entry(&handle);
  } catch (const std::exception& e) {
    throw EngineStartError("the application failed to start: " + std::string(e.what()));
  }
  if (result != 0) throw EngineStartError("the application failed to start (code " + std::to_string(result) + ")");
}

PluginRegistrar& ViewController::registrarForPlugin(const std::string& key) {
  log_.add({RegistrationEvent::Kind::registrarRequested, key, {}});
  auto& slot = registrars_[key];
  if (!slot) slot = std::make_unique<PluginRegistrar>(key, messengers_.host(), *platformViews_, log_);
  return *slot;
}

void ViewController::setRootView(ViewRef view) {
  content_ = std::move(view);
  showRoot();
}

void ViewController::showRoot() {
  const QSize area = size();
  MediaQueryData data{.size = {static_cast<double>(area.width()), static_cast<double>(area.height())},
                      .devicePixelRatio = devicePixelRatioF()};
  owner_->setRoot(MediaQuery(data, content_ ? content_ : ViewRef()));
  scheduleFrame();
}

void ViewController::scheduleFrame() {
  if (frameScheduled_) return;
  frameScheduled_ = true;
  std::weak_ptr<bool> alive = alive_;
  // The first frame goes at once; later ones (animations) at the display's pace.
  loop_->postAfter(frames_ == 0 ? Duration::zero() : Duration(kFrameInterval), [this, alive] {
    if (alive.expired()) return;
    frameScheduled_ = false;
    renderFrame();
  });
}

void ViewController::renderFrame() {
  owner_->drawFrame();
  FrameChanges changes = std::move(pending_);
  pending_ = {};
  renderer_->sync(owner_->root(), changes, size());
  input_->afterFrame();
  ++frames_;
  update();
}

void ViewController::afterFirstFrame(std::function<void()> work) {
  if (firstFrameShown_)
    QTimer::singleShot(0, this, std::move(work));
  else
    afterFirstFrame_.push_back(std::move(work));
}

void ViewController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  showRoot();
}

void ViewController::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!painted_ && frames_ > 0) {
    painted_ = true;
    // After this paint has reached the window: the first-frame callback, then the start-up work
    // that waited for it, each on a later turn of the loop.
    std::weak_ptr<bool> alive = alive_;
    loop_->post([this, alive] {
      if (alive.expired()) return;
      if (firstFrame_) std::exchange(firstFrame_, nullptr)();
      if (alive.expired()) return;
      firstFrameShown_ = true;
      for (auto& work : std::exchange(afterFirstFrame_, {})) QTimer::singleShot(0, this, std::move(work));
    });
  }
  if (everyFrame_ && framesPainted_ != frames_) {
    framesPainted_ = frames_;
    std::weak_ptr<bool> alive = alive_;
    loop_->post([this, alive] {
      if (!alive.expired() && everyFrame_) everyFrame_();
    });
  }
}

void ViewController::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWidget* top = window();
  if (top != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = top;
    watchedWindow_->installEventFilter(this);
  }
  updateLifecycle();
}

bool ViewController::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
    case QEvent::Hide:
    case QEvent::Show:
      if (watched == watchedWindow_) updateLifecycle();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void ViewController::updateLifecycle() {
  QWidget* top = window();
  AppLifecycleState state = AppLifecycleState::resumed;
  if (top->isMinimized() || !top->isVisible()) state = AppLifecycleState::paused;
  // Windows never become active on the offscreen platform; there only hiding counts.
  else if (!top->isActiveWindow() && QGuiApplication::platformName() != "offscreen") state = AppLifecycleState::inactive;
  owner_->service<AppLifecycle>().set(state);
}

}  // namespace engine
