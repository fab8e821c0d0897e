#pragma once

#include <functional>
#include <memory>

#include "engine/core/event_loop.h"

namespace engine {

// A one-shot or periodic timer on the current loop. The owner holds it: destroying or
// reassigning it cancels, so a callback never outlives the object that set it.
class Timer {
 public:
  Timer() = default;
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  ~Timer() { cancel(); }

  static Timer oneShot(Duration delay, std::function<void()> callback);
  // Fires every `period`, measured from the start; `tick()` counts the firings so far.
  static Timer periodic(Duration period, std::function<void(Timer&)> callback);

  void cancel();
  bool isActive() const;
  int tick() const;

 private:
  struct Core;
  explicit Timer(std::shared_ptr<Core> core) : core_(std::move(core)) {}
  static void schedule(const std::shared_ptr<Core>& core);

  std::shared_ptr<Core> core_;
};

// Measures elapsed time on the loop's clock (so tests move it with the fake clock).
class Stopwatch {
 public:
  void start();
  void stop();
  void reset();
  bool isRunning() const { return running_; }
  Duration elapsed() const;

 private:
  Duration accumulated_{};
  TimePoint startedAt_{};
  bool running_ = false;
};

}  // namespace engine
