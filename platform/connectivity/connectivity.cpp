/*
 * Merges two signals into one online state. Each setter notes isOnline() before its change and
 * hands it to changed(), which announces a flip only.
 */
#include "platform/connectivity/connectivity.h"

namespace platform {

Connectivity& Connectivity::instance() {
  static Connectivity connectivity;
  return connectivity;
}

bool Connectivity::isOnline() const { return platform_.value_or(lastRequestReached_); }

void Connectivity::setPlatformReachability(std::optional<bool> online) {
  const bool was = isOnline();
  platform_ = online;
  changed(was);
}

void Connectivity::noteRequestOutcome(bool reachedServer) {
  const bool was = isOnline();
  lastRequestReached_ = reachedServer;
  changed(was);
}

// Listeners are not told, even if this flips the state.
void Connectivity::reset() {
  platform_.reset();
  lastRequestReached_ = true;
}

void Connectivity::changed(bool wasOnline) {
  const bool online = isOnline();
  if (online != wasOnline) changes_.add(online);
}

}  // namespace platform
