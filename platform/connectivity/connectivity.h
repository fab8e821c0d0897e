#pragma once

#include <optional>

#include "engine/core/stream.h"

namespace platform {

// Whether the machine is online, for screens that behave differently offline. The desktop's
// network information decides where it tells; where it tells nothing, the machine counts as
// online and the requests themselves are the signal: one that found no server means offline,
// any reply (whatever its status) means online again. UI thread only.
class Connectivity {
 public:
  static Connectivity& instance();

  bool isOnline() const;
  // The new state each time it flips (broadcast).
  engine::Stream<bool> onlineChanges() const { return changes_.stream(); }

  // From the desktop's network information; nothing when it cannot tell.
  void setPlatformReachability(std::optional<bool> online);
  // From a request: whether it reached a server.
  void noteRequestOutcome(bool reachedServer);

  // Back to "nothing known", for tests.
  void reset();

 private:
  void changed(bool wasOnline);

  std::optional<bool> platform_;
  bool lastRequestReached_ = true;
  engine::StreamController<bool> changes_ = engine::StreamController<bool>::broadcast();
};

}  // namespace platform
