#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/future.h"

namespace platform {

class NetworkTimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the device clock stands against network time. Tests install a FakeNetworkTime; the
// host installs an SntpClient on the edition's time server.
class NetworkTime {
 public:
  virtual ~NetworkTime() = default;
  // The device clock minus network time, in milliseconds (positive: the device is ahead).
  // Fails with NetworkTimeError when no server answers in time or the answer is unusable.
  virtual engine::Future<std::int64_t> getOffsetMs() = 0;
};

// Until one is installed every query fails: with no time source no test can start.
void installNetworkTime(std::shared_ptr<NetworkTime> source);
std::shared_ptr<NetworkTime> installedNetworkTime();
// The installed source's offset; fails with NetworkTimeError when none is installed.
engine::Future<std::int64_t> networkTimeOffsetMs();

struct SntpServer {
  std::string host;
  std::uint16_t port = 123;
  // "host" or "host:port"; throws NetworkTimeError for an empty host or a bad port.
  static SntpServer parse(const std::string& text);
};

// A one-request SNTP (version 4) client over UDP: one packet out, one answer awaited for at
// most `timeout`, on a worker thread.
class SntpClient final : public NetworkTime {
 public:
  SntpClient(SntpServer server, std::chrono::milliseconds timeout) : server_(std::move(server)), timeout_(timeout) {}
  engine::Future<std::int64_t> getOffsetMs() override;

  // The blocking query (worker threads only).
  static std::int64_t queryOffsetMs(const SntpServer& server, std::chrono::milliseconds timeout);

 private:
  SntpServer server_;
  std::chrono::milliseconds timeout_;
};

// The NTP timestamp format: seconds since 1900 in the high 32 bits, the fraction in the low.
std::uint64_t toNtpTimestamp(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point fromNtpTimestamp(std::uint64_t timestamp);

}  // namespace platform
