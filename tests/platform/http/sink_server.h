#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <mutex>
#include <string>
#include <vector>

#include "tests/platform/http/loopback_acceptor.h"

namespace testing_support {

// A loopback server that takes each request's body as it comes and keeps only its length, then
// answers 200: an upload of gigabytes can go to it without the test holding them.
class SinkServer {
 public:
  struct Received {
    std::string head;  // the request line and headers
    std::uint64_t bodyBytes = 0;
    std::string first, last;  // the body's first and last 16 bytes
  };

  std::string url(const std::string& path = "/") const { return acceptor_.origin() + path; }

  std::vector<Received> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  void handle(int fd) {
    Received request;
    std::string data;
    char buffer[1 << 16];
    std::size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos) {
      const auto n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      data.append(buffer, static_cast<std::size_t>(n));
      headEnd = data.find("\r\n\r\n");
    }
    request.head = data.substr(0, headEnd);
    std::uint64_t expected = 0;
    if (const auto at = request.head.find("Content-Length: "); at != std::string::npos) expected = std::stoull(request.head.substr(at + 16));
    auto count = [&](const char* bytes, std::size_t size) {
      request.bodyBytes += size;
      if (request.first.size() < 16) request.first.append(bytes, std::min<std::size_t>(size, 16 - request.first.size()));
      request.last.append(bytes + size - std::min<std::size_t>(size, 16), std::min<std::size_t>(size, 16));
      if (request.last.size() > 16) request.last.erase(0, request.last.size() - 16);
    };
    count(data.data() + headEnd + 4, data.size() - headEnd - 4);
    while (request.bodyBytes < expected) {
      const auto n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      count(buffer, static_cast<std::size_t>(n));
    }
    {
      std::lock_guard lock(mutex_);
      received_.push_back(request);
    }
    static constexpr std::string_view answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_RDWR);
  }

  std::mutex mutex_;
  std::vector<Received> received_;  // guarded by mutex_
  LoopbackAcceptor acceptor_{[this](int fd) { handle(fd); }};
};

}  // namespace testing_support
