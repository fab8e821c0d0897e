#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/wakelock/wake_lock.h"

class QDBusConnection;

namespace platform {

// The desktop session's screen-saver inhibition over D-Bus (org.freedesktop.ScreenSaver
// Inhibit / UnInhibit). Calls never block: the replies arrive through the Qt event loop of the
// thread that made the lock. Without a session bus every wish fails with the bus's reason and
// nothing else happens.
class ScreenSaverWakeLock final : public WakeLock {
 public:
  static constexpr const char* service = "org.freedesktop.ScreenSaver";
  static constexpr const char* path = "/org/freedesktop/ScreenSaver";
  static constexpr const char* interface = "org.freedesktop.ScreenSaver";

  // On the session bus.
  ScreenSaverWakeLock();
  // On a given bus (tests use a private one).
  explicit ScreenSaverWakeLock(const QDBusConnection& bus);
  ~ScreenSaverWakeLock() override;

  engine::Future<void> enable(std::string holder) override;
  engine::Future<void> disable(std::string holder) override;
  bool isHeld() const override;

 private:
  struct State;
  engine::Future<void> settle();
  std::shared_ptr<State> state_;
};

}  // namespace platform
