#include "engine/qt/web_view_host.h"

#include <QAuthenticator>
#include <QChildEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QNetworkCookie>
#include <QRandomGenerator>
#include <QWebChannel>
#include <QWebEngineCookieStore>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEnginePage>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QVariant>
#include <algorithm>

#include "engine/qt/renderer.h"
#include "engine/qt/web_asset_scheme.h"
#include "engine/qt/web_channel_bridge.h"
#include "engine/qt/web_engine_setup.h"
#include "engine/qt/web_request_headers.h"

namespace engine {

namespace {

// The engine reports a script's navigation as a clicked link too; only one that follows the
// student's own click or key on the view within this long counts as tapped (as a browser's
// user activation would).
constexpr qint64 kTapWindowMs = 1000;

WebNavigationKind kindOf(QWebEnginePage::NavigationType type, bool afterUserInput) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return afterUserInput ? WebNavigationKind::linkTapped : WebNavigationKind::other;
    case QWebEnginePage::NavigationTypeTyped: return WebNavigationKind::loadedByApp;
    case QWebEnginePage::NavigationTypeFormSubmitted: return WebNavigationKind::formSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return WebNavigationKind::backForward;
    case QWebEnginePage::NavigationTypeReload: return WebNavigationKind::reload;
    case QWebEnginePage::NavigationTypeRedirect: return WebNavigationKind::redirect;
    default: return WebNavigationKind::other;
  }
}

// A script's value as text: none for undefined, null or a failed script; numbers as written.
std::optional<std::string> textOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
  if (!value.canConvert<QString>()) return std::nullopt;
  return value.toString().toStdString();
}

QString originOf(const QUrl& url) { return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString(); }

// Whether the engine shows the address in the page itself. Any other (mailto:, a scheme of
// another program) it would hand to the desktop, past the app's launcher and its rules, and a
// local file is no page of the app's: such a navigation is put to the app, which may open it
// through its launcher, and never goes ahead.
bool shownInPage(const QUrl& url) {
  static const QStringList schemes{QStringLiteral("http"),  QStringLiteral("https"), QStringLiteral("data"),
                                   QStringLiteral("blob"),  QStringLiteral("about"), QString::fromLatin1(kWebAssetScheme),
                                   QStringLiteral("chrome"), QStringLiteral("chrome-extension"), QStringLiteral("chrome-error")};
  return schemes.contains(url.scheme().toLower());
}

// What the page's end of the channels must hand in with each message: only the main frame's
// documents get it (a frame of another origin cannot read it there).
QString channelKey() {
  QString key;
  for (int i = 0; i < 4; ++i) key += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
  return key;
}

QWebEngineScript makeScript(const QString& name, const QString& source, WebScriptInjection at) {
  QWebEngineScript script;
  script.setName(name);
  script.setSourceCode(source);
  script.setInjectionPoint(at == WebScriptInjection::documentStart ? QWebEngineScript::DocumentCreation
                                                                   : QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  return script;
}

}  // namespace

// Notes the student's clicks and keys on the view and on the input widgets the engine puts in it.
// Escape is the app's too (back, or out of its full screen): the engine keeps every key the page
// has, so a copy goes to the widgets around the view, as a key the view left would.
class WebViewHost::InputWatch final : public QObject {
 public:
  explicit InputWatch(QWidget* view) : QObject(view), view_(view) { view->installEventFilter(this); }

  bool recent() const { return seen_.isValid() && seen_.elapsed() <= kTapWindowMs; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        break;
      case QEvent::KeyPress:
        seen_.start();
        handOn(watched, static_cast<QKeyEvent&>(*event));
        break;
      case QEvent::MouseButtonRelease:
      case QEvent::TouchEnd:
        seen_.start();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Once per key: where the view takes the keyboard, whichever other widgets of it the key passes.
  void handOn(const QObject* at, const QKeyEvent& key) const {
    if (at != view_->focusProxy() || key.key() != Qt::Key_Escape || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !view_->parentWidget())
      return;
    QKeyEvent copy(QEvent::KeyPress, key.key(), key.modifiers(), key.text(), key.isAutoRepeat());
    QCoreApplication::sendEvent(view_->parentWidget(), &copy);
  }

  QWidget* view_;
  QElapsedTimer seen_;
};

// The page: navigations are put to the app; a page the site wants in a new window opens in this
// one, as a tapped link.
class WebViewHost::Page final : public QWebEnginePage {
 public:
  Page(WebViewHost& host, QObject* parent) : QWebEnginePage(&webProfile(), parent), host_(host) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    const WebNavigationRequest request{
        .url = url.toString().toStdString(), .kind = kindOf(type, host_.input_->recent()), .mainFrame = isMainFrame};
    const bool allowed = host_.decide(request) == WebNavigationDecision::allow && shownInPage(url);
    if (allowed && isMainFrame) host_.followed(url, type == NavigationTypeRedirect);
    return allowed;
  }

  QWebEnginePage* createWindow(WebWindowType) override { return new PopupCatcher(host_, this); }

  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    host_.consoleMessage(message.toStdString());
  }

 private:
  // Takes the first address of a would-be window and goes.
  class PopupCatcher final : public QWebEnginePage {
   public:
    PopupCatcher(WebViewHost& host, QObject* parent) : QWebEnginePage(&webProfile(), parent), host_(host) {}

   protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
      host_.openFromPopup(url);
      deleteLater();
      return false;
    }

   private:
    WebViewHost& host_;
  };

  WebViewHost& host_;
};

class WebViewHost::Controller final : public WebViewController {
 public:
  explicit Controller(std::weak_ptr<WebViewHost*> host) : host_(std::move(host)) {}

  void loadUrl(std::string url, std::map<std::string, std::string> headers) override {
    withHost([url = std::move(url), headers = std::move(headers)](WebViewHost& host) { host.load(url, headers); });
  }
  void loadHtml(std::string html, std::string baseUrl) override {
    withHost([html = std::move(html), baseUrl = std::move(baseUrl)](WebViewHost& host) { host.show(html, baseUrl); });
  }
  void runJavaScript(std::string script) override {
    withHost([script = std::move(script)](WebViewHost& host) { host.page_->runJavaScript(QString::fromStdString(script)); });
  }
  void evaluateJavaScript(std::string script, std::function<void(std::optional<std::string>)> onResult) override {
    withHost([script = std::move(script), onResult = std::move(onResult)](WebViewHost& host) {
      host.page_->runJavaScript(QString::fromStdString(script), [onResult](const QVariant& value) {
        if (onResult) onResult(textOf(value));
      });
    });
  }
  void reload() override {
    withHost([](WebViewHost& host) { host.page_->triggerAction(QWebEnginePage::Reload); });
  }

 private:
  void withHost(std::function<void(WebViewHost&)> action) const {
    auto host = host_.lock();
    if (!host || !*host) return;
    WebViewHost* self = *host;
    self->later([self, action = std::move(action)] { action(*self); });
  }

  std::weak_ptr<WebViewHost*> host_;
};

WebViewHost::WebViewHost() : self_(std::make_shared<WebViewHost*>(this)) {
  // The engine starts with the profile, after the app's own address is known to it.
  webProfile();
  view_ = new QWebEngineView();
  input_ = new InputWatch(view_);
  // The view deletes the page with itself; the page its interceptor, bridge and pop-ups.
  page_ = new Page(*this, view_);
  headers_ = new WebRequestHeaders(page_);
  page_->setUrlRequestInterceptor(headers_);
  view_->setPage(page_);
  controller_ = std::make_shared<Controller>(self_);
  connectPage();
}

WebViewHost::~WebViewHost() {
  *self_ = nullptr;
  delete view_;
}

QWidget* WebViewHost::widget() { return view_; }

void WebViewHost::later(std::function<void()> task) const {
  QMetaObject::invokeMethod(view_, std::move(task), Qt::QueuedConnection);
}

void WebViewHost::connectPage() {
  QObject::connect(page_, &QWebEnginePage::loadingChanged, view_, [this](const QWebEngineLoadingInfo& info) {
    const std::string url = info.url().toString().toStdString();
    switch (info.status()) {
      case QWebEngineLoadingInfo::LoadStartedStatus:
        if (options_.onPageStarted) options_.onPageStarted(url);
        return;
      case QWebEngineLoadingInfo::LoadFailedStatus:
        if (options_.onError)
          options_.onError({.url = url, .code = info.errorCode(), .description = info.errorString().toStdString()});
        [[fallthrough]];
      case QWebEngineLoadingInfo::LoadSucceededStatus:
      case QWebEngineLoadingInfo::LoadStoppedStatus:
        if (options_.onPageFinished) options_.onPageFinished(url);
        return;
    }
  }, Qt::QueuedConnection);
  QObject::connect(page_, &QWebEnginePage::loadProgress, view_, [this](int percent) {
    if (options_.onProgress) options_.onProgress(percent);
  }, Qt::QueuedConnection);
  QObject::connect(page_, &QWebEnginePage::featurePermissionRequested, view_,
                   [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                     const QString asked = originOf(origin);
                     const bool listed = std::any_of(options_.permissionOrigins.begin(), options_.permissionOrigins.end(),
                                                     [&](const std::string& o) { return originOf(QUrl(QString::fromStdString(o))) == asked; });
                     page_->setFeaturePermission(origin, feature,
                                                 listed ? QWebEnginePage::PermissionGrantedByUser : QWebEnginePage::PermissionDeniedByUser);
                   });
  QObject::connect(page_, &QWebEnginePage::fullScreenRequested, view_, [this](QWebEngineFullScreenRequest request) {
    if (!options_.onFullScreenChanged) return request.reject();
    request.accept();
    // A copy: the handler may rebuild the screen, and with it these options.
    const auto handler = options_.onFullScreenChanged;
    handler(request.toggleOn());
  });
  // A null authenticator cancels the challenge: nothing is entered or remembered.
  QObject::connect(page_, &QWebEnginePage::authenticationRequired, view_,
                   [](const QUrl&, QAuthenticator* authenticator) { *authenticator = QAuthenticator(); });
  QObject::connect(page_, &QWebEnginePage::proxyAuthenticationRequired, view_,
                   [](const QUrl&, QAuthenticator* authenticator, const QString&) { *authenticator = QAuthenticator(); });
}

void WebViewHost::consoleMessage(const std::string& message) const {
  if (options_.onConsoleMessage) options_.onConsoleMessage(message);
}

WebNavigationDecision WebViewHost::decide(const WebNavigationRequest& request) const {
  return options_.onNavigation ? options_.onNavigation(request) : WebNavigationDecision::allow;
}

void WebViewHost::openFromPopup(const QUrl& url) {
  // A window the page's script opens on its own is no tap of the student's.
  const auto kind = input_->recent() ? WebNavigationKind::linkTapped : WebNavigationKind::other;
  if (decide({.url = url.toString().toStdString(), .kind = kind, .mainFrame = true}) == WebNavigationDecision::allow &&
      shownInPage(url))
    later([this, url] { page_->load(url); });
}

void WebViewHost::load(const std::string& url, const std::map<std::string, std::string>& headers) {
  const QUrl address(QString::fromStdString(url));
  if (!headers.empty()) headers_->expect(address, headers);
  loadedByApp(address);
  page_->load(address);
}

void WebViewHost::show(const std::string& html, const std::string& baseUrl) {
  const QUrl base(QString::fromStdString(baseUrl));
  loadedByApp(base);
  page_->setHtml(QString::fromStdString(html), base);
}

void WebViewHost::loadedByApp(const QUrl& address) {
  channelOrigin_ = originOf(address);
  followingLoad_ = true;
}

void WebViewHost::followed(const QUrl& url, bool redirect) {
  // The app's own load and the redirects it leads to stay the page the channels were made for.
  if (redirect && followingLoad_) channelOrigin_ = originOf(url);
  else if (!redirect) followingLoad_ = false;
}

bool WebViewHost::channelsReachable() const { return !channelOrigin_.isEmpty() && originOf(page_->url()) == channelOrigin_; }

void WebViewHost::update(const WebView& view) {
  options_ = static_cast<const WebViewOptions&>(view);
  applySettings();
  applyScripts();
  // The store applies its writes in order, ahead of the load's own requests.
  for (const auto& cookie : options_.cookies) {
    if (std::find(cookiesSet_.begin(), cookiesSet_.end(), cookie) != cookiesSet_.end()) continue;
    QNetworkCookie entry(QByteArray::fromStdString(cookie.name), QByteArray::fromStdString(cookie.value));
    entry.setDomain(QString::fromStdString(cookie.domain));
    entry.setPath(QString::fromStdString(cookie.path));
    page_->profile()->cookieStore()->setCookie(entry);
    cookiesSet_.push_back(cookie);
  }
  if (options_.html) {
    if (shownHtml_ != options_.html || shownUrl_ != view.url) show(*options_.html, view.url);
  } else if (shownHtml_ || shownUrl_ != view.url) {
    // An empty address leaves the blank page.
    if (!view.url.empty()) load(view.url, options_.headers);
  }
  shownHtml_ = options_.html;
  shownUrl_ = view.url;
}

void WebViewHost::applySettings() {
  QWebEngineSettings* settings = page_->settings();
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, options_.javaScriptEnabled);
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, options_.mediaPlaybackRequiresUserGesture);
  settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, static_cast<bool>(options_.onFullScreenChanged));
  page_->setBackgroundColor(options_.transparentBackground ? Qt::transparent : Qt::white);
}

void WebViewHost::applyScripts() {
  std::vector<std::string> names;
  for (const auto& [name, handler] : options_.javaScriptChannels) names.push_back(name);
  if (scriptsApplied_ && names == channelNames_ && options_.userScripts == scripts_) return;
  scriptsApplied_ = true;
  channelNames_ = std::move(names);
  scripts_ = options_.userScripts;

  if (!channelNames_.empty() && !page_->webChannel()) {
    auto* channel = new QWebChannel(page_);
    channelKey_ = channelKey();
    channel->registerObject(QString::fromLatin1(WebChannelBridge::objectName),
                            new WebChannelBridge(channelKey_, [this](const std::string& name, const std::string& message) {
                              if (!channelsReachable()) return;
                              auto it = options_.javaScriptChannels.find(name);
                              if (it == options_.javaScriptChannels.end() || !it->second) return;
                              // A copy: the handler may rebuild the screen, and with it these options.
                              const auto handler = it->second;
                              handler(message);
                            }, channel));
    page_->setWebChannel(channel);
  }
  // New scripts take effect from the next document on.
  QWebEngineScriptCollection& collection = page_->scripts();
  collection.clear();
  if (!channelNames_.empty())
    collection.insert(makeScript(QStringLiteral("channels"), bridgeScript(channelNames_, channelKey_), WebScriptInjection::documentStart));
  for (std::size_t i = 0; i < scripts_.size(); ++i)
    collection.insert(makeScript(QStringLiteral("user-%1").arg(i), QString::fromStdString(scripts_[i].source), scripts_[i].injectAt));
}

void makeOrUpdateWebView(RenderNode& node, const WebView& view) {
  const bool fresh = !node.platformView;
  if (fresh) {
    auto host = std::make_unique<WebViewHost>();
    host->widget()->setParent(node.widget);
    host->widget()->show();
    node.platformView = std::move(host);
    node.platformCreated = true;
  }
  auto& host = static_cast<WebViewHost&>(*node.platformView);
  host.update(view);
  if (fresh && view.onWebViewCreated) {
    auto created = view.onWebViewCreated;
    auto controller = host.controller();
    QMetaObject::invokeMethod(host.widget(), [created, controller] { created(controller); }, Qt::QueuedConnection);
  }
}

}  // namespace engine

// The module's entry point, found by name (see lazy_views.cpp).
extern "C" void brightfen_sync_web_view(engine::RenderNode& node, const engine::WebView& view) { engine::makeOrUpdateWebView(node, view); }
