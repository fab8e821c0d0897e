#pragma once

#include <memory>
#include <string>

#include "engine/core/future.h"

namespace platform {

// Keeps the screen awake (no screen saver, no blanking) while any holder asks for it. Each
// holder (a playing video, a meeting screen) switches its own wish on and off; the screen may
// sleep again once no holder wishes it awake.
class WakeLock {
 public:
  virtual ~WakeLock() = default;
  // Completes once the desktop has been told; fails when it cannot be (no session bus, no
  // screen-saver service). The wish stands either way.
  virtual engine::Future<void> enable(std::string holder) = 0;
  virtual engine::Future<void> disable(std::string holder) = 0;
  // Whether the desktop holds the screen awake for us right now.
  virtual bool isHeld() const = 0;
};

// Until one is installed the wishes are kept and nothing is held.
void installWakeLock(std::shared_ptr<WakeLock> wakeLock);
std::shared_ptr<WakeLock> installedWakeLock();

}  // namespace platform
