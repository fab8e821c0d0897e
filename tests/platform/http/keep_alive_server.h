#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>

#include "tests/platform/http/loopback_acceptor.h"

namespace testing_support {

// A loopback server that keeps its connections open and answers "ok" to every request on them,
// but only once `together` requests are waiting at the same time: a burst of that many concurrent
// requests has to come on as many connections. Counts the connections it was given.
class KeepAliveServer {
 public:
  explicit KeepAliveServer(int together) : together_(together) {}

  ~KeepAliveServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
  }

  std::string url() const { return acceptor_.origin() + "/"; }
  int connections() { return acceptor_.connections(); }

 private:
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
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;  // guarded by mutex_
  int waiting_ = 0;        // guarded by mutex_
  int burst_ = 0;          // guarded by mutex_
  LoopbackAcceptor acceptor_{[this](int fd) { handle(fd); }};
};

}  // namespace testing_support
