/*
 * Holds the one installed time source behind a mutex, reads a server's host and port from text,
 * and converts between system clock times and 64-bit NTP stamps. The lock covers only swapping or
 * copying the pointer; a query is started outside it, through the caller's own shared copy.
 */
#include "platform/network_time/network_time.h"

#include <charconv>
#include <mutex>

namespace platform {

namespace {

std::mutex& sourceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<NetworkTime>& source() {
  static std::shared_ptr<NetworkTime> installed;
  return installed;
}

// Seconds from 1900 (NTP's era 0) to 1970.
constexpr std::uint64_t kNtpToUnixSeconds = 2208988800ULL;

}  // namespace

void installNetworkTime(std::shared_ptr<NetworkTime> installed) {
  std::lock_guard lock(sourceMutex());
  source() = std::move(installed);
}

std::shared_ptr<NetworkTime> installedNetworkTime() {
  std::lock_guard lock(sourceMutex());
  return source();
}

engine::Future<std::int64_t> networkTimeOffsetMs() {
  auto installed = installedNetworkTime();
  if (!installed)
    return engine::Future<std::int64_t>::failed(std::make_exception_ptr(NetworkTimeError("no network time source")));
  return installed->getOffsetMs();
}

SntpServer SntpServer::parse(const std::string& text) {
  SntpServer server;
  const auto colon = text.rfind(':');
  server.host = text.substr(0, colon);
  if (colon != std::string::npos) {
    const std::string port = text.substr(colon + 1);
    unsigned value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The number must use up the whole text: "12x" stops at the "x" and is refused, as are an
    // empty port, 0 and 70000.
    if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
      throw NetworkTimeError("bad time server port in \"" + text + "\"");
    server.port = static_cast<std::uint16_t>(value);
  }
  if (server.host.empty()) throw NetworkTimeError("no time server host in \"" + text + "\"");
  return server;
}

std::uint64_t toNtpTimestamp(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(time.time_since_epoch()).count();
  const std::uint64_t seconds = static_cast<std::uint64_t>(sinceEpoch / 1'000'000'000) + kNtpToUnixSeconds;
  const std::uint64_t nanos = static_cast<std::uint64_t>(sinceEpoch % 1'000'000'000);
  // Half a second, 500'000'000 ns, becomes 0x80000000. The shifted value stays below 2^62, so it
  // fits before the division.
  return (seconds << 32) | ((nanos << 32) / 1'000'000'000);
}

std::chrono::system_clock::time_point fromNtpTimestamp(std::uint64_t timestamp) {
  using namespace std::chrono;
  const std::int64_t seconds = static_cast<std::int64_t>(timestamp >> 32) - static_cast<std::int64_t>(kNtpToUnixSeconds);
  // The reverse scaling: 0x80000000 gives 500'000'000 ns again. Both directions round down, so a
  // round trip can come back slightly earlier.
  const std::int64_t nanos = static_cast<std::int64_t>(((timestamp & 0xFFFFFFFFULL) * 1'000'000'000) >> 32);
  return system_clock::time_point(duration_cast<system_clock::duration>(std::chrono::seconds(seconds) + nanoseconds(nanos)));
}

}  // namespace platform
