/*
 * Time is a value that moves only in advance, so timers fire in order without real waiting. The
 * real clock matters just in runUntil, which sleeps until another thread posts.
 */
#include "engine/core/fake_event_loop.h"

namespace engine {

FakeEventLoop::FakeEventLoop(WallTime wallStart)
    : start_(TimePoint{} + std::chrono::hours(24)), now_(start_), wallStart_(wallStart) {}

// Pending tasks are dropped, not run: what they would touch may already be gone.
FakeEventLoop::~FakeEventLoop() = default;

WallTime FakeEventLoop::defaultWallStart() {
  // 2024-01-15 09:30:00 UTC
  return WallTime{std::chrono::seconds(1705311000)};
}

void FakeEventLoop::runUntilIdle() {
  while (runPosted() > 0 || runOneTimerDueBy(now_)) {
  }
}

void FakeEventLoop::advance(Duration by) {
  // With the clock at 0 s, timers at 1 s and 3 s and a step of 2 s, it stops at 1 s to fire the
  // first and ends at 2 s with the other pending.
  const TimePoint target = now_ + by;
  runUntilIdle();
  for (;;) {
    auto next = nextTimerTime();
    if (!next || *next > target) break;
    if (*next > now_) now_ = *next;
    runUntilIdle();
  }
  now_ = target;
  runUntilIdle();
}

bool FakeEventLoop::runUntil(const std::function<bool()>& done, Duration realTimeout) {
  const auto deadline = SteadyClock::now() + realTimeout;
  for (;;) {
    runUntilIdle();
    if (done()) return true;
    if (SteadyClock::now() >= deadline) return false;
    inbox()->waitUntil(deadline);
  }
}

}  // namespace engine
