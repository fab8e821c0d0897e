#pragma once

#include <cstdint>
#include <optional>

#include "platform/network_time/network_time.h"

namespace platform {

// Answers at once with a set offset, or fails when `offsetMs` is none (no network).
class FakeNetworkTime final : public NetworkTime {
 public:
  explicit FakeNetworkTime(std::optional<std::int64_t> offsetMs = 0) : offsetMs(offsetMs) {}
  engine::Future<std::int64_t> getOffsetMs() override;

  std::optional<std::int64_t> offsetMs;
  int queries = 0;
};

}  // namespace platform
