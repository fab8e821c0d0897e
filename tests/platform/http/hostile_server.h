#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/http/loopback_acceptor.h"

namespace testing_support {

// A loopback server that misbehaves as each test scripts it: one thread per connection runs
// `script` with the request as it arrived. A script may send in pieces and wait between them;
// it should give up once a send fails (the client went away) or the server is stopping.
class HostileServer {
 public:
  class Connection {
   public:
    // False once the client has gone or the server stops.
    bool send(std::string_view bytes) {
      return !server_.stopping_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Waits (real time) unless the server is stopping; false when it is.
    bool pause(std::chrono::milliseconds time) {
      std::unique_lock lock(server_.mutex_);
      return !server_.stopCv_.wait_for(lock, time, [this] { return server_.stopping_.load(); });
    }

    // The next request on this connection (kept with the others); empty once the client closed it.
    std::string nextRequest() {
      std::string request = readHttpRequest(fd_);
      if (!request.empty()) server_.arrived(request);
      return request;
    }

   private:
    friend class HostileServer;
    Connection(HostileServer& server, int fd) : server_(server), fd_(fd) {}
    HostileServer& server_;
    int fd_;
  };
  using Script = std::function<void(Connection&, const std::string& request)>;

  explicit HostileServer(Script script) : script_(std::move(script)) {}

  ~HostileServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stopCv_.notify_all();
  }

  std::string origin() const { return acceptor_.origin(); }
  std::string url(const std::string& path = "/") const { return origin() + path; }

  // Waits (real time, up to `limit`) until `count` requests have arrived; whether they did.
  bool waitForRequests(std::size_t count, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    return arrivedCv_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
  }

  // Every request received so far, in arrival order.
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void handle(int fd) {
    const std::string request = readHttpRequest(fd);
    if (request.empty()) return;
    arrived(request);
    Connection connection(*this, fd);
    script_(connection, request);
    ::shutdown(fd, SHUT_RDWR);
  }

  void arrived(const std::string& request) {
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    arrivedCv_.notify_all();
  }

  Script script_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable stopCv_;
  std::condition_variable arrivedCv_;
  std::vector<std::string> requests_;  // guarded by mutex_
  LoopbackAcceptor acceptor_{[this](int fd) { handle(fd); }};
};

// Answers a connection's first request to a path with "/open" in it and keeps the connection;
// the next request on it is read and the connection closed without a word, as a server that acts
// and dies would. A request on a connection of its own is answered with "again".
inline void answersOnceThenDrops(HostileServer::Connection& c, const std::string& request) {
  if (request.substr(0, request.find("\r\n")).find("/open") != std::string::npos) {
    if (!c.send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nopen")) return;
    c.nextRequest();
    return;
  }
  c.send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nagain");
}

}  // namespace testing_support
