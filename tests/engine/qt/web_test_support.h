#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QApplication;

namespace engine::testing {

// The process's QApplication for web tests: offscreen, with the shared GL contexts the web
// engine wants, and the engine's data folders in a temporary folder removed at exit.
QApplication& webTestApp();

// One request as the server saw it.
struct SeenRequest {
  std::string path;
  std::map<std::string, std::string> headers;
  std::optional<std::string> header(const std::string& name) const;
};

// A loopback HTTP server with fixed pages that records every request.
class PageServer {
 public:
  PageServer();
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  void page(const std::string& path, std::string html);
  // The address of `path` on host `host` (127.0.0.1 or localhost: two origins, one socket).
  std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;
  std::vector<SeenRequest> seen() const;
  std::optional<SeenRequest> seenPath(const std::string& path) const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> pages_;
  std::vector<SeenRequest> seen_;
};

}  // namespace engine::testing
