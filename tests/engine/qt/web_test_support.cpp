/*
 * Sets up the process for web tests and runs the small HTTP server they load pages from. The
 * server answers on its own threads while the test adds pages and reads the record, so `mutex_`
 * guards both `pages_` and `seen_`.
 */
#include "tests/engine/qt/web_test_support.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace engine::testing {

namespace {

QTemporaryDir& dataFolder() {
  static QTemporaryDir* folder = new QTemporaryDir();
  return *folder;
}

}  // namespace

QApplication& webTestApp() {
  static QApplication* app = [] {
    static int argc = 1;
    static char name[] = "web-test";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The environment is set before the application exists, so that the web engine finds these
    // folders when it first looks.
    const QByteArray root = dataFolder().path().toUtf8();
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", root);
    // The folder object is never destroyed, so its automatic removal does not happen and this does
    // the work.
    std::atexit([] { dataFolder().remove(); });
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return new QApplication(argc, argv);
  }();
  return *app;
}

std::optional<std::string> SeenRequest::header(const std::string& name) const {
  // HTTP header names ignore case, so "referer" is found as "Referer".
  for (const auto& [key, value] : headers)
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  return std::nullopt;
}

PageServer::PageServer() {
  server_.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    // Recorded before the lookup, so a path answered with 404 still counts as seen.
    seen_.push_back({request.path, {request.headers.begin(), request.headers.end()}});
    auto it = pages_.find(request.path);
    if (it == pages_.end()) {
      response.status = 404;
      return;
    }
    response.set_content(it->second, "text/html; charset=utf-8");
  });
  // Binding before the thread starts means the port is known once the constructor returns.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::yield();
}

PageServer::~PageServer() {
  // Stopping makes the listening call return; without it the join would wait for ever.
  server_.stop();
  thread_.join();
}

void PageServer::page(const std::string& path, std::string html) {
  std::lock_guard lock(mutex_);
  pages_[path] = std::move(html);
}

std::string PageServer::url(const std::string& path, const std::string& host) const {
  return "http://" + host + ":" + std::to_string(port_) + path;
}

std::vector<SeenRequest> PageServer::seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::optional<SeenRequest> PageServer::seenPath(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // The earliest request for the path wins, so a later reload does not change the answer.
  for (const auto& request : seen_)
    if (request.path == path) return request;
  return std::nullopt;
}

}  // namespace engine::testing
