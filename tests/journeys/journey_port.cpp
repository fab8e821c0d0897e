/*
 * Draws random ports from 10'000 up to just below the ephemeral range and keeps the first whose
 * lock file it can lock and that binds on loopback for both TCP and UDP. The probe sockets are
 * closed again, so until the back-end binds the port only the lock, held through the open
 * descriptor, reserves it.
 */
#include "tests/journeys/journey_port.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace journeys {

namespace {

constexpr int kLowest = 10'000;
constexpr int kAttempts = 200;

// The first port the kernel hands out on its own; journeys keep below it.
int ephemeralStart() {
  int low = 32'768;
  // If the file cannot be opened, the read leaves `low` at 32'768.
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low;
  return low;
}

bool bindable(int type, int port) {
  const int fd = ::socket(AF_INET, type, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

}  // namespace

JourneyPort::JourneyPort() {
  // The distribution includes both ends, hence the -1: a start of 32'768 gives 10'000 to 32'767.
  const int highest = ephemeralStart() - 1;
  if (highest <= kLowest) throw std::runtime_error("the ephemeral port range leaves no port for a journey");
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> pick(kLowest, highest);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int port = pick(random);
    const std::string path = "/tmp/brightfen-journey-port-" + std::to_string(port) + ".lock";
    // Close-on-exec keeps a program launched by the journey from inheriting the descriptor and
    // holding the lock after it ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    // LOCK_NB makes a port another journey holds fail at once, moving on to the next draw.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && bindable(SOCK_STREAM, port) && bindable(SOCK_DGRAM, port)) {
      number_ = port;
      lock_ = fd;
      return;
    }
    ::close(fd);
  }
  throw std::runtime_error("no free loopback port for the journey's back-end");
}

JourneyPort::~JourneyPort() {
  // Closing releases the lock; the file itself stays for later runs to reopen.
  if (lock_ >= 0) ::close(lock_);
}

}  // namespace journeys
