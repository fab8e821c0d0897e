/*
 * Counts each host's transfers from admission to end; callers must ask for room first, since
 * admitting checks no limit.
 */
#include "platform/http/host_slots.h"

namespace platform {

bool HostSlots::hasRoom(const std::string& host) const {
  const auto it = hosts_.find(host);
  return it == hosts_.end() || (it->second.moving < movingLimit_ && it->second.open < openLimit_);
}

void HostSlots::admitted(const std::string& host) {
  auto& count = hosts_[host];
  ++count.moving;
  ++count.open;
}

void HostSlots::wentQuiet(const std::string& host) { --hosts_[host].moving; }

void HostSlots::movesAgain(const std::string& host) { ++hosts_[host].moving; }

void HostSlots::ended(const std::string& host, bool moving) {
  auto it = hosts_.find(host);
  if (it == hosts_.end()) return;
  if (moving) --it->second.moving;
  // The entry goes with the host's last transfer, so finished hosts do not pile up in the map.
  if (--it->second.open == 0) hosts_.erase(it);
}

}  // namespace platform
