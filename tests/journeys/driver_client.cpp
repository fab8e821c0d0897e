/*
 * Speaks newline-ended JSON over one Unix stream socket: the constructor retries until it is
 * connected, then each ask writes its request whole and reads up to the next newline. Bytes beyond
 * that newline wait in pending_ for the following ask, so replies are paired with requests by
 * order alone and calls must not overlap. A timeout or a closed connection ends in an exception.
 */
#include "tests/journeys/driver_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace journeys {

DriverClient::DriverClient(const std::filesystem::path& socket, int limitMs) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    // Each try needs a fresh socket, since one whose connect failed is not portably reusable.
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return;
    ::close(fd_);
    // A constructor that throws runs no destructor, so the descriptor is already closed by here.
    fd_ = -1;
    if (std::chrono::steady_clock::now() >= until) throw std::runtime_error("the program's test driver did not answer on " + socket.string());
    // The program is still starting; the socket appears once its window is up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

DriverClient::~DriverClient() {
  if (fd_ >= 0) ::close(fd_);
}

nlohmann::json DriverClient::ask(const nlohmann::json& request, int limitMs) {
  const std::string line = request.dump() + "\n";
  for (size_t done = 0; done < line.size();) {
    // send may take only part of the line; MSG_NOSIGNAL makes a closed peer an error instead of a
    // fatal SIGPIPE.
    const ssize_t n = ::send(fd_, line.data() + done, line.size() - done, MSG_NOSIGNAL);
    if (n <= 0) throw std::runtime_error("the program has gone (its test driver closed)");
    done += static_cast<size_t>(n);
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    const auto end = pending_.find('\n');
    if (end != std::string::npos) {
      const std::string reply = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return nlohmann::json::parse(reply);
    }
    // Recomputed each pass, so a reply arriving in pieces shares one limit: 1,500 ms into 40,000,
    // poll gets 38,500.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    pollfd p{fd_, POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
      throw std::runtime_error("the program gave no answer to " + request.dump() + " in time");
    char buffer[65536];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("the program has gone (its test driver closed)");
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace journeys
