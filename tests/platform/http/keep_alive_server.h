#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/platform/http/loopback_socket.h"

namespace testing_support {

// A loopback server that keeps its connections open and answers "ok" to every request on them,
// but only once `together` requests are waiting at the same time: a burst of that many concurrent
// requests has to come on as many connections. Counts the connections it was given.
class KeepAliveServer {
 public:
  explicit KeepAliveServer(int together) : together_(together) {
    listener_ = listenOnLoopback(64, port_);
    acceptor_ = std::thread([this] { serve(); });
  }

  ~KeepAliveServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    released_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    acceptor_.join();
    for (auto& t : handlers_) t.join();
    for (int fd : open_) ::close(fd);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  int connections() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(open_.size());
  }

 private:
  void serve() {
    for (;;) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard lock(mutex_);
      if (stopping_) {
        ::close(fd);
        return;
      }
      open_.push_back(fd);
      handlers_.emplace_back([this, fd] { handle(fd); });
    }
  }

  void handle(int fd) {
    static constexpr std::string_view answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    while (!readHttpRequest(fd).empty() && awaitTheOthers())
      if (::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(answer.size())) return;
  }

  // Whether the burst is complete (false when the server stops, or after 10 s of real time).
  bool awaitTheOthers() {
    std::unique_lock lock(mutex_);
    const int burst = burst_;
    if (++waiting_ == together_) {
      waiting_ = 0;
      ++burst_;
      released_.notify_all();
      return true;
    }
    return released_.wait_for(lock, std::chrono::seconds(10), [&] { return stopping_ || burst_ != burst; }) && !stopping_;
  }

  const int together_;
  int listener_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;  // guarded by mutex_
  int waiting_ = 0;        // guarded by mutex_
  int burst_ = 0;          // guarded by mutex_
  std::vector<std::thread> handlers_;
  std::vector<int> open_;  // guarded by mutex_
};

}  // namespace testing_support
