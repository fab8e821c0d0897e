/*
 * Serves the app's pages from named sets held in one process-wide map. An address's host picks the
 * set and its path picks a text or a listed file; other requests fail. The handler reads the map
 * through lookUp while answerWebAssets fills it, so a set can be added or replaced after the
 * profile is in use. Registration has to come before the first profile, installation once per
 * profile.
 */
#include "engine/qt/web_asset_scheme.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

namespace engine {

namespace {

// Held for each access to sets(), by lookUp and answerWebAssets alike.
std::mutex& setsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, WebAssets>& sets() {
  static std::map<std::string, WebAssets> served;
  return served;
}

// The match is case-sensitive: "a.js" is text/javascript, "a.JS" falls through to
// application/octet-stream.
QByteArray mimeOf(const QString& path) {
  if (path.endsWith(".js")) return "text/javascript";
  if (path.endsWith(".css")) return "text/css";
  if (path.endsWith(".html")) return "text/html";
  if (path.endsWith(".woff2")) return "font/woff2";
  if (path.endsWith(".woff")) return "font/woff";
  if (path.endsWith(".ttf")) return "font/ttf";
  if (path.endsWith(".svg")) return "image/svg+xml";
  if (path.endsWith(".png")) return "image/png";
  return "application/octet-stream";
}

// The bytes of `path` in the set named `name`, when the set lists it.
std::optional<QByteArray> lookUp(const std::string& name, const std::string& path) {
  std::string file;
  {
    std::lock_guard lock(setsMutex());
    auto set = sets().find(name);
    if (set == sets().end()) return std::nullopt;
    // A text wins over a listed file of the same path, and its bytes are copied while the lock is
    // held.
    if (auto text = set->second.texts.find(path); text != set->second.texts.end()) return QByteArray::fromStdString(text->second);
    const auto& files = set->second.files;
    // The path must equal a listed entry exactly before it is joined to the folder.
    if (std::find(files.begin(), files.end(), path) == files.end()) return std::nullopt;
    file = set->second.folder + "/" + path;
  }
  // Read after the lock is released, from a copied path, so a slow disk does not hold up
  // answerWebAssets.
  QFile in(QString::fromStdString(file));
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  return in.readAll();
}

class AssetHandler final : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QUrl url = job->requestUrl();
    if (job->requestMethod() != "GET") return job->fail(QWebEngineUrlRequestJob::RequestDenied);
    // The path as listed: no query, fragment or escapes to reinterpret.
    const QString path = url.path(QUrl::FullyEncoded).mid(1);
    auto bytes = lookUp(url.host().toStdString(), path.toStdString());
    if (!bytes) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    // A child of the job: the engine reads the body after this method returns, and it goes when
    // the job does.
    auto* body = new QBuffer(job);
    body->setData(*bytes);
    job->reply(mimeOf(path), body);
  }
};

}  // namespace

void registerWebAssetScheme() {
  // The static's initialiser runs once, so repeated calls register nothing more.
  static const bool registered = [] {
    QWebEngineUrlScheme scheme(kWebAssetScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
  }();
  (void)registered;
}

void installWebAssetScheme(QWebEngineProfile& profile) {
  profile.installUrlSchemeHandler(kWebAssetScheme, new AssetHandler(&profile));
}

void answerWebAssets(const WebAssets& assets) {
  std::lock_guard lock(setsMutex());
  sets()[assets.name] = assets;
}

}  // namespace engine

// The module's entry point for the sets the app serves (see lazy_views.cpp).
extern "C" void brightfen_answer_web_assets(const engine::WebAssets& assets) { engine::answerWebAssets(assets); }
