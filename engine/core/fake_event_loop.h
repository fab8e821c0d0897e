#pragma once

#include <functional>

#include "engine/core/event_loop.h"

namespace engine {

// A loop whose clock moves only when the test says so. Work that other threads post (HTTP,
// disk) still arrives; `runUntil` waits for it without moving the clock.
class FakeEventLoop final : public EventLoop {
 public:
  // Wall time starts at a fixed, known instant so that date texts are reproducible.
  explicit FakeEventLoop(WallTime wallStart = defaultWallStart());
  ~FakeEventLoop() override;

  TimePoint now() const override { return now_; }
  WallTime wallNow() const override { return wallStart_ + (now_ - start_); }

  // Runs everything already posted (and what that posts in turn); the clock stays.
  void runUntilIdle();
  // Moves the clock forward, firing timers at their own times, in order.
  void advance(Duration by);
  // Runs tasks and waits (in real time, up to `realTimeout`) for work from other threads until
  // `done` holds. Returns false on time-out. The fake clock does not move.
  bool runUntil(const std::function<bool()>& done, Duration realTimeout = std::chrono::seconds(20));

  static WallTime defaultWallStart();

 private:
  TimePoint start_;
  TimePoint now_;
  WallTime wallStart_;
};

}  // namespace engine
