#pragma once

#include <atomic>

#include "engine/core/event_loop.h"

namespace engine {

// The loop of programs and integration tests that need real time.
class RealEventLoop final : public EventLoop {
 public:
  TimePoint now() const override { return SteadyClock::now(); }
  WallTime wallNow() const override { return std::chrono::system_clock::now(); }

  // Runs until `quit` (which any thread may call).
  void run();
  void quit();
  // Runs what is ready now and returns.
  void runReady();

 private:
  std::atomic<bool> quit_{false};
};

}  // namespace engine
