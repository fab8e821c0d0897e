/*
 * Asks a time server for the time with a single UDP packet and works out how far the device clock
 * is ahead. The blocking query runs on a worker: it looks up the host, connects a socket, sends a
 * stamped request and waits for the matching answer until the deadline. The result combines two
 * times read here with two from the server, and failed network calls surface as NetworkTimeError.
 */
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/core/worker_pool.h"
#include "platform/network_time/network_time.h"

namespace platform {

namespace {

using Packet = std::array<unsigned char, 48>;
using Clock = std::chrono::system_clock;

// NTP sends its stamps with the highest byte first, so the byte at the given offset ends up on
// top.
std::uint64_t readTimestamp(const Packet& packet, std::size_t at) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i) value = (value << 8) | packet[at + i];
  return value;
}

void writeTimestamp(Packet& packet, std::size_t at, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i) packet[at + 7 - i] = static_cast<unsigned char>(value >> (8 * i));
}

// Closes the socket however the query ends.
struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

std::int64_t millisBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

}  // namespace

std::int64_t SntpClient::queryOffsetMs(const SntpServer& server, std::chrono::milliseconds timeout) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(server.port);
  if (const int error = ::getaddrinfo(server.host.c_str(), port.c_str(), &hints, &found); error != 0 || !found)
    throw NetworkTimeError("no address for time server " + server.host + ": " + ::gai_strerror(error));
  Socket socket;
  socket.fd = ::socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  // Connecting a UDP socket sends nothing; it fixes the peer, so that plain send works and packets
  // from other addresses are not delivered.
  const bool connected = socket.fd >= 0 && ::connect(socket.fd, found->ai_addr, found->ai_addrlen) == 0;
  ::freeaddrinfo(found);
  if (!connected) throw NetworkTimeError(std::string("cannot reach the time server: ") + std::strerror(errno));

  Packet request{};
  request[0] = 0x23;  // no leap warning, version 4, client
  const Clock::time_point sent = Clock::now();
  const std::uint64_t sentStamp = toNtpTimestamp(sent);
  // The server copies this stamp into bytes 24 to 31 of its answer, where it is compared below.
  writeTimestamp(request, 40, sentStamp);
  if (::send(socket.fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
    throw NetworkTimeError(std::string("cannot send to the time server: ") + std::strerror(errno));

  const Clock::time_point deadline = sent + timeout;
  for (;;) {
    // Worked out anew each round, so skipped packets and interrupted waits do not extend the
    // timeout. The floor of 0 matters because poll takes a negative timeout as waiting without
    // limit.
    const auto left = std::max<std::int64_t>(0, millisBetween(Clock::now(), deadline));
    pollfd waiting{.fd = socket.fd, .events = POLLIN, .revents = 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left));
    if (ready == 0) throw NetworkTimeError("the time server did not answer in time");
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw NetworkTimeError(std::string("waiting for the time server: ") + std::strerror(errno));
    }
    Packet answer{};
    const ssize_t got = ::recv(socket.fd, answer.data(), answer.size(), 0);
    const Clock::time_point received = Clock::now();
    if (got < 0) throw NetworkTimeError(std::string("no answer from the time server: ") + std::strerror(errno));
    const int mode = answer[0] & 0x07;
    // Only a server's answer to this very request counts: a stray or replayed packet is skipped.
    if (got < static_cast<ssize_t>(answer.size()) || (mode != 4 && mode != 5) || readTimestamp(answer, 24) != sentStamp) {
      // With no time left, poll still reports packets already queued, so a run of unrelated ones
      // has to be ended here.
      if (received >= deadline) throw NetworkTimeError("the time server did not answer in time");
      continue;
    }
    if (answer[1] == 0) throw NetworkTimeError("the time server refused the request");
    const auto serverReceived = fromNtpTimestamp(readTimestamp(answer, 32));
    const auto serverSent = fromNtpTimestamp(readTimestamp(answer, 40));
    // Network time minus the device's, halved over the two legs; the device's lead is its opposite.
    const std::int64_t networkAhead = (millisBetween(sent, serverReceived) + millisBetween(received, serverSent)) / 2;
    return -networkAhead;
  }
}

engine::Future<std::int64_t> SntpClient::getOffsetMs() {
  // The job takes copies, so it does not need the client to outlive it.
  return engine::runOnWorker([server = server_, timeout = timeout_] { return queryOffsetMs(server, timeout); });
}

}  // namespace platform
