/*
 * Answers time requests on a UDP socket from a background thread. start binds the socket, notes
 * the port and launches serve, which loops until stop clears running_. The calling thread and the
 * serving thread share the running flag, the skew and the answer count as atomics, and the socket
 * stays open until the thread has been joined.
 */
#include "devserver/time_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "platform/network_time/network_time.h"

namespace devserver {

namespace {

using Packet = std::array<unsigned char, 48>;

void writeTimestamp(Packet& packet, std::size_t at, std::uint64_t value) {
  // Most significant byte first, as NTP packets are: 0x0102 ends with 01 at offset at + 6 and 02
  // at at + 7.
  for (std::size_t i = 0; i < 8; ++i) packet[at + 7 - i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

TimeServer::~TimeServer() { stop(); }

bool TimeServer::start(const std::string& host, int port) {
  if (running_) return true;
  socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t length = sizeof address;
  if (socket_ < 0 || ::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
      ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    return false;
  }
  // Read back from the socket, so that port 0 yields the port the system picked.
  port_ = ntohs(address.sin_port);
  running_ = true;
  thread_ = std::thread([this] { serve(); });
  return true;
}

void TimeServer::stop() {
  running_ = false;
  // The join comes before the close, so serve cannot poll or answer on a closed descriptor. An
  // idle thread notices the flag within about 50 ms.
  if (thread_.joinable()) thread_.join();
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

void TimeServer::serve() {
  while (running_) {
    pollfd waiting{.fd = socket_, .events = POLLIN, .revents = 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;  // wakes now and then to see whether to stop
    Packet request{};
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    const ssize_t got = ::recvfrom(socket_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&peer), &peerLength);
    if (got < static_cast<ssize_t>(request.size()) || (request[0] & 0x07) != 3) continue;  // clients only
    const auto now = std::chrono::system_clock::now() + std::chrono::milliseconds(skewMs_.load());
    Packet answer{};
    // A first byte of 0x1B (version 3, client) gives 0x18 | 0x04 = 0x1C, which is version 3 with
    // the server mode.
    answer[0] = static_cast<unsigned char>((request[0] & 0x38) | 0x04);  // the client's version, server
    answer[1] = 2;                                                        // stratum: a secondary server
    answer[2] = request[2];
    answer[3] = 0xEC;  // precision about a microsecond
    for (std::size_t i = 0; i < 8; ++i) answer[24 + i] = request[40 + i];  // the client's own stamp back
    const std::uint64_t stamp = platform::toNtpTimestamp(now);
    writeTimestamp(answer, 16, stamp);
    writeTimestamp(answer, 32, stamp);
    writeTimestamp(answer, 40, stamp);
    ++answered_;  // counted first: the client may look as soon as the answer is out
    ::sendto(socket_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&peer), peerLength);
  }
}

}  // namespace devserver
