#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/http/loopback_socket.h"

namespace testing_support {

// A loopback server that keeps each request exactly as it arrived on the wire (header order,
// spelling) and answers with fixed bytes, or says nothing when the answer is empty.
class RawHttpServer {
 public:
  explicit RawHttpServer(std::string answer) : answer_(std::move(answer)) {
    listener_ = listenOnLoopback(16, port_);
    thread_ = std::thread([this] { serve(); });
  }

  ~RawHttpServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    {
      std::lock_guard lock(mutex_);
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    thread_.join();
  }

  std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The first request received (waits for it, up to 10 s of real time).
  std::string request() {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(10), [this] { return !requests_.empty(); });
    return requests_.empty() ? std::string() : requests_.front();
  }
  // Every request received so far.
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    for (;;) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      {
        std::lock_guard lock(mutex_);
        open_.push_back(fd);
      }
      std::string data = readHttpRequest(fd);
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(data);
      }
      cv_.notify_all();
      if (!answer_.empty()) {
        ::send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_RDWR);
      }
    }
  }


  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::string> requests_;
  std::vector<int> open_;
};

}  // namespace testing_support
