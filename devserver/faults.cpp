/*
 * Holds one fault per path in a map under a single mutex. Each change to the map wakes the waiting
 * slow replies, which look their path up again and go on waiting only while it is still marked
 * Slow. Lookups return copies, so a caller's fault outlives a later clear.
 */
#include "devserver/faults.h"

namespace devserver {

void FaultTable::set(const std::string& path, Fault fault) {
  std::lock_guard lock(mutex_);
  faults_[path] = std::move(fault);
  changed_.notify_all();
}

void FaultTable::clear(const std::string& path) {
  std::lock_guard lock(mutex_);
  faults_.erase(path);
  changed_.notify_all();
}

void FaultTable::clearAll() {
  std::lock_guard lock(mutex_);
  faults_.clear();
  changed_.notify_all();
}

std::optional<Fault> FaultTable::find(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = faults_.find(path);
  if (it == faults_.end()) return std::nullopt;
  return it->second;
}

void FaultTable::waitWhileSlow(const std::string& path, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, limit, [&] {
    auto it = faults_.find(path);
    return released_ || it == faults_.end() || it->second.kind != FaultKind::Slow;
  });
}

void FaultTable::releaseAll() {
  std::lock_guard lock(mutex_);
  // Nothing sets this back, so later waits return at once.
  released_ = true;
  changed_.notify_all();
}

}  // namespace devserver
