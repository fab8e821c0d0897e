#pragma once

#include <chrono>
#include <optional>

#include "platform/http/lazy_curl.h"

namespace platform {

// A curl multi handle driven by its sockets' readiness (epoll) instead of a walk of every
// transfer at each wake-up: with hundreds of long-lived streams open, a wake-up costs what the
// sockets that are ready cost, not a poll of every transfer's socket. Used on one thread, but
// for `wakeUp`.
class SocketMulti {
 public:
  SocketMulti();
  ~SocketMulti();
  SocketMulti(const SocketMulti&) = delete;
  SocketMulti& operator=(const SocketMulti&) = delete;

  CURLM* handle() const { return multi_; }

  // Waits until a socket is ready, curl's own timer runs out, `longest` has passed or `wakeUp`
  // is called, and lets curl act on what is due.
  void runOnce(std::chrono::milliseconds longest);

  // From any thread: ends the wait in progress, or the next one, at once.
  void wakeUp();

 private:
  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMs, void* self);

  CURLM* multi_ = nullptr;
  int epoll_ = -1;
  int wake_ = -1;  // an eventfd, watched beside the sockets
  std::optional<std::chrono::steady_clock::time_point> due_;  // when curl wants its timer run
};

}  // namespace platform
