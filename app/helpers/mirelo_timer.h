#pragma once

#include <functional>
#include <optional>

#include "engine/core/timer.h"

namespace app {

// A countdown's heartbeat that can be paused: it calls its tick once a second and counts nothing
// itself (the timer bar and the OMR sheet hold their counts). Runs from construction.
class MireloTimer {
 public:
  using Tick = std::function<void(engine::Timer&)>;
  explicit MireloTimer(Tick tick);
  MireloTimer(const MireloTimer&) = delete;
  MireloTimer& operator=(const MireloTimer&) = delete;

  bool isActive() const { return timer_ && timer_->isActive(); }
  // Stops the ticks; resume starts them again.
  void pause();
  // The first tick comes one full second after the resume. Does nothing while running or
  // after cancel.
  void resume();
  // Final: no tick again and resume does nothing.
  void cancel();

 private:
  void _startTimer();

  Tick tick_;
  std::optional<engine::Timer> timer_;
};

}  // namespace app
