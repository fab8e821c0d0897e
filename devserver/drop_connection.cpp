/*
 * Works on the process's own sockets by walking its open descriptors and comparing port numbers.
 * Both public functions hand a predicate to the same walk: one compares the local and peer ports,
 * the other the local port alone. Matching sockets are shut down but not closed, so whoever owns a
 * descriptor still has to close it.
 */
#include "devserver/drop_connection.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace devserver {

namespace {

int portOf(const sockaddr_storage& addr) {
  if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(addr).sin_port);
  if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(addr).sin6_port);
  return -1;
}

// Shuts down every connected socket whose (local, peer) ports satisfy `match`; returns how many.
template <class Match>
int shutdownSockets(Match match) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    sockaddr_storage local{}, peer{};
    socklen_t localLen = sizeof local, peerLen = sizeof peer;
    // Plain files and pipes fail the first call, and listening sockets fail the second because
    // they have no peer, so only connected sockets reach the match.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
    if (match(portOf(local), portOf(peer))) {
      ::shutdown(fd, SHUT_RDWR);
      ++count;
    }
  }
  return count;
}

}  // namespace

bool dropConnection(const httplib::Request& req) {
  // A client in the same process holds the two ports the other way round, so its own end does not
  // match.
  return shutdownSockets([&](int local, int peer) { return local == req.local_port && peer == req.remote_port; }) > 0;
}

void dropConnectionsOnPort(int localPort) {
  shutdownSockets([&](int local, int) { return local == localPort; });
}

}  // namespace devserver
