#pragma once

#include <variant>

namespace app {

// Copy the new broadcasts now.
struct SyncBroadcastMessages {
  bool operator==(const SyncBroadcastMessages&) const = default;
};

using BroadcastEvent = std::variant<SyncBroadcastMessages>;

}  // namespace app
