#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "devserver/faults.h"

namespace devserver {

struct DevServerOptions {
  std::filesystem::path dataDir = defaultDataDir();
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  // Where the realtime database keeps its tree between runs; empty: in memory only.
  std::filesystem::path rtdbFile;
  // One line per request on standard output: method, target and status.
  bool verbose = false;
  // Served under /media/ (generated clips and playlists, with ranges); empty: no media.
  std::filesystem::path mediaDir;
  // When set, media requests without this Referer are refused (403), as the video hosts do.
  std::string mediaReferer;

  static std::filesystem::path defaultDataDir();
};

// The sample back-end. `start` returns once the server accepts connections, and fails when its
// port is taken (it never shares a port with another server); tests run one per fixture on a
// free loopback port.
//
//   /api/...       the edition's API (Auth-Key, Client-Service and ios_token checked)
//   /testpass/...  the test-pass API base, same checks
//   /media/...     files of the media folder, when there is one
class DevServer {
 public:
  explicit DevServer(DevServerOptions options = {});
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  void start();
  void stop();

  int port() const;
  std::string rootUrl() const;         // "http://127.0.0.1:<port>/"
  std::string apiBaseUrl() const;      // rootUrl() + "api/"
  std::string testPassBaseUrl() const; // rootUrl() + "testpass/"

  // Faults by exact request path ("/api/echo"); they replace whatever the path would answer.
  FaultTable& faults();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
