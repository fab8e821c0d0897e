#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/http/loopback_socket.h"

namespace testing_support {

// The connection side of a scripted loopback server: accepts connections on a free port and
// serves each on a thread of its own with `serve`. When it goes, every open connection is shut
// down (a blocked read or send returns), the threads are joined and the sockets closed. A server
// wakes its own waits before its acceptor goes: declared last, the acceptor goes first.
class LoopbackAcceptor {
 public:
  explicit LoopbackAcceptor(std::function<void(int fd)> serve) : serve_(std::move(serve)) {
    listener_ = listenOnLoopback(64, port_);
    acceptor_ = std::thread([this] { acceptAll(); });
  }

  ~LoopbackAcceptor() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    acceptor_.join();
    for (auto& t : handlers_) t.join();
    for (int fd : open_) ::close(fd);
  }

  LoopbackAcceptor(const LoopbackAcceptor&) = delete;
  LoopbackAcceptor& operator=(const LoopbackAcceptor&) = delete;

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // How many connections it was given.
  int connections() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(open_.size());
  }

 private:
  void acceptAll() {
    for (;;) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard lock(mutex_);
      if (stopping_) {
        ::close(fd);
        return;
      }
      open_.push_back(fd);
      handlers_.emplace_back([this, fd] { serve_(fd); });
    }
  }

  std::function<void(int fd)> serve_;
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  bool stopping_ = false;  // guarded by mutex_
  std::vector<int> open_;  // guarded by mutex_
  std::vector<std::thread> handlers_;
  std::thread acceptor_;
};

}  // namespace testing_support
