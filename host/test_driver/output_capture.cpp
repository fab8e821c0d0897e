#include "host/test_driver/output_capture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>

namespace host {

namespace {

std::mutex& lock() {
  static std::mutex m;
  return m;
}

std::string& captured() {
  static std::string text;
  return text;
}

// Copies what arrives on `from` to `to` and to the captured text until the pipe closes.
void pump(int from, int to) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
      if (w <= 0) break;
      done += w;
    }
    std::lock_guard guard(lock());
    captured().append(buffer, static_cast<size_t>(n));
  }
}

void capture(int fd) {
  int ends[2];
  if (::pipe(ends) != 0) return;
  const int original = ::dup(fd);
  ::dup2(ends[1], fd);
  ::close(ends[1]);
  std::thread(pump, ends[0], original).detach();
}

}  // namespace

void OutputCapture::start() {
  std::fflush(nullptr);
  // Line by line, so that a line is readable as soon as it is printed.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  capture(STDOUT_FILENO);
  capture(STDERR_FILENO);
}

OutputCapture::Read OutputCapture::since(std::size_t from) {
  std::lock_guard guard(lock());
  const std::string& text = captured();
  from = std::min(from, text.size());
  return {text.substr(from), text.size()};
}

}  // namespace host
