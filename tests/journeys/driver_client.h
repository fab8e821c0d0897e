#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace journeys {

// The harness's end of the program's test-driver socket: one JSON request, one JSON reply.
class DriverClient {
 public:
  // Connects, trying again until the socket answers or `limitMs` has passed (throws then).
  DriverClient(const std::filesystem::path& socket, int limitMs);
  ~DriverClient();
  DriverClient(const DriverClient&) = delete;
  DriverClient& operator=(const DriverClient&) = delete;

  // Throws when the program has gone (the socket closed) or gives no answer within `limitMs`.
  nlohmann::json ask(const nlohmann::json& request, int limitMs = 40'000);

 private:
  int fd_ = -1;
  std::string pending_;
};

}  // namespace journeys
