/*
 * Keeps one wake lock for the whole process in a function-local static, which starts as a
 * NoWakeLock: its calls complete at once and it is never held.
 */
#include "platform/wakelock/wake_lock.h"

namespace platform {

namespace {

class NoWakeLock final : public WakeLock {
 public:
  engine::Future<void> enable(std::string) override { return engine::Future<void>::ready(); }
  engine::Future<void> disable(std::string) override { return engine::Future<void>::ready(); }
  bool isHeld() const override { return false; }
};

std::shared_ptr<WakeLock>& slot() {
  static std::shared_ptr<WakeLock> wakeLock = std::make_shared<NoWakeLock>();
  return wakeLock;
}

}  // namespace

// Null puts a fresh NoWakeLock in the slot, so installedWakeLock() never returns null. Holders of
// the replaced lock are not carried over.
void installWakeLock(std::shared_ptr<WakeLock> wakeLock) { slot() = wakeLock ? std::move(wakeLock) : std::make_shared<NoWakeLock>(); }

std::shared_ptr<WakeLock> installedWakeLock() { return slot(); }

}  // namespace platform
