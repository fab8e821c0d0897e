#pragma once

#include <chrono>
#include <cstdint>

namespace app {

// How long a server may keep a request of the app waiting: the settings file's
// "apiFirstByteSeconds" (whole seconds, 30 when absent) for the first byte of the reply, and
// "apiMinimumBytesPerSecond" (1024 when absent), the slowest average a transfer may keep up over
// that time. A reply that keeps coming faster is never cut, however long it takes: catalogues and
// question papers of a hundred megabytes come over slow links.
struct ApiTimeLimits {
  std::chrono::milliseconds firstByte{30'000};
  std::uint32_t minBytesPerSecond = 1024;
};

// Made the HTTP client's defaults, which every request without its own takes.
void setApiTimeLimits(ApiTimeLimits limits);
ApiTimeLimits apiTimeLimits();

}  // namespace app
