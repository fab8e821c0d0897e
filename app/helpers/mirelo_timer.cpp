/*
 * Keeps the cancelled timer in timer_ on a pause but empties timer_ on the final cancel, so resume
 * can tell the two apart and start a fresh timer.
 */
#include "app/helpers/mirelo_timer.h"

namespace app {

MireloTimer::MireloTimer(Tick tick) : tick_(std::move(tick)) { _startTimer(); }

void MireloTimer::_startTimer() {
  timer_ = engine::Timer::periodic(std::chrono::seconds(1), [this](engine::Timer& timer) {
    if (tick_) tick_(timer);
  });
}

void MireloTimer::pause() {
  if (timer_) timer_->cancel();
}

void MireloTimer::resume() {
  if (timer_ && !timer_->isActive()) _startTimer();
}

void MireloTimer::cancel() {
  if (timer_) timer_->cancel();
  timer_.reset();
}

}  // namespace app
