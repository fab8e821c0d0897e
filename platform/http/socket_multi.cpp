#include "platform/http/socket_multi.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEventsPerWait = 256;

int checked(int result, const char* what) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), what);
  return result;
}

int curlMask(std::uint32_t events) {
  int mask = 0;
  if (events & (EPOLLIN | EPOLLHUP | EPOLLRDHUP)) mask |= CURL_CSELECT_IN;
  if (events & EPOLLOUT) mask |= CURL_CSELECT_OUT;
  if (events & EPOLLERR) mask |= CURL_CSELECT_ERR;
  return mask;
}

}  // namespace

SocketMulti::SocketMulti() {
  epoll_ = checked(::epoll_create1(EPOLL_CLOEXEC), "epoll_create1");
  wake_ = checked(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), "eventfd");
  epoll_event watch{};
  watch.events = EPOLLIN;
  watch.data.fd = wake_;
  checked(::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &watch), "epoll_ctl");
  lazy_curl::curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = lazy_curl::curl_multi_init();
  lazy_curl::curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &SocketMulti::onSocket);
  lazy_curl::curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  lazy_curl::curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &SocketMulti::onTimer);
  lazy_curl::curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

SocketMulti::~SocketMulti() {
  lazy_curl::curl_multi_cleanup(multi_);
  ::close(wake_);
  ::close(epoll_);
}

void SocketMulti::runOnce(std::chrono::milliseconds longest) {
  auto wait = longest;
  if (due_) wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(*due_ - Clock::now()), std::chrono::milliseconds(0), longest);
  epoll_event ready[kEventsPerWait];
  const int count = ::epoll_wait(epoll_, ready, kEventsPerWait, static_cast<int>(wait.count()));
  int running = 0;
  for (int i = 0; i < count; ++i) {
    const int fd = ready[i].data.fd;
    if (fd == wake_) {
      std::uint64_t rings = 0;
      [[maybe_unused]] const auto drained = ::read(wake_, &rings, sizeof rings);
      continue;
    }
    // A socket curl let go of earlier in this batch is ignored by curl.
    lazy_curl::curl_multi_socket_action(multi_, fd, curlMask(ready[i].events), &running);
  }
  // curl names its next time only when it changes, so the time stays set until it does; and a
  // wait that ends with nothing ready lets curl look at its timers anyway, so that a time it
  // named and this side missed holds a transfer up for one wait at most, never for good.
  if (count == 0 || (due_ && Clock::now() >= *due_)) {
    const auto named = due_;
    lazy_curl::curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    // A time curl has not quite reached by its own clock is tried again a millisecond on.
    const auto now = Clock::now();
    if (due_ && due_ == named && *due_ <= now) due_ = now + std::chrono::milliseconds(1);
  }
}

void SocketMulti::wakeUp() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto rung = ::write(wake_, &one, sizeof one);
}

int SocketMulti::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
  const int epoll = static_cast<SocketMulti*>(self)->epoll_;
  if (what == CURL_POLL_REMOVE) {
    ::epoll_ctl(epoll, EPOLL_CTL_DEL, socket, nullptr);  // a socket already closed has left by itself
    return 0;
  }
  epoll_event watch{};
  watch.data.fd = socket;
  if (what & CURL_POLL_IN) watch.events |= EPOLLIN;
  if (what & CURL_POLL_OUT) watch.events |= EPOLLOUT;
  if (::epoll_ctl(epoll, EPOLL_CTL_MOD, socket, &watch) != 0 && errno == ENOENT) ::epoll_ctl(epoll, EPOLL_CTL_ADD, socket, &watch);
  return 0;
}

int SocketMulti::onTimer(CURLM*, long timeoutMs, void* self) {
  auto& due = static_cast<SocketMulti*>(self)->due_;
  if (timeoutMs < 0)
    due.reset();
  else
    due = Clock::now() + std::chrono::milliseconds(timeoutMs);
  return 0;
}

}  // namespace platform
