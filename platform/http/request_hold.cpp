#include "platform/http/request_hold.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Hold {
  std::mutex mutex;
  bool held = false;                          // guarded by mutex
  std::vector<std::function<void()>> waiting;  // guarded by mutex
};

Hold& hold() {
  static Hold instance;
  return instance;
}

}  // namespace

void holdRequests() {
  std::lock_guard lock(hold().mutex);
  hold().held = true;
}

void releaseRequests() {
  // A request that a held one's start makes on the way waits behind the ones already held.
  for (;;) {
    std::vector<std::function<void()>> starts;
    {
      std::lock_guard lock(hold().mutex);
      if (hold().waiting.empty()) {
        hold().held = false;
        return;
      }
      starts.swap(hold().waiting);
    }
    for (auto& start : starts) start();
  }
}

void startWhenReleased(std::function<void()> start) {
  {
    std::lock_guard lock(hold().mutex);
    if (hold().held) return hold().waiting.push_back(std::move(start));
  }
  start();
}

}  // namespace platform
