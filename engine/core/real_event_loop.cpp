/*
 * Runs what is ready, then sleeps until the next timer, a post or quit.
 */
#include "engine/core/real_event_loop.h"

namespace engine {

void RealEventLoop::runReady() {
  runPosted();
  while (runOneTimerDueBy(now())) runPosted();
}

void RealEventLoop::run() {
  quit_ = false;
  while (!quit_) {
    runReady();
    if (quit_) break;
    auto next = nextTimerTime();
    inbox()->waitUntil(next ? *next : now() + std::chrono::hours(1));
  }
}

void RealEventLoop::quit() {
  // Set before the wake-up, so the woken loop sees it.
  quit_ = true;
  inbox()->wakeUp();
}

}  // namespace engine
