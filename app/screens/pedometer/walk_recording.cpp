/*
 * Times a walk independently of the page showing it. One shared instance adds a second per timer
 * tick and then calls the page's callback, if one is set; stop() returns the total and clears it
 * for the next walk. The step stream and the timer's text format are here as well.
 */
#include "app/screens/pedometer/walk_recording.h"

#include <chrono>

#include "engine/core/timer.h"
#include "fmt/format.h"

namespace app {

struct WalkRecording::Ticker {
  engine::Timer timer;
};

WalkRecording& WalkRecording::instance() {
  static WalkRecording recording;
  return recording;
}

// Does not clear elapsed_ but relies on stop() having done so. The time is added before the
// callback runs, so the page redraws with the new value.
void WalkRecording::start() {
  ticker_ = std::make_shared<Ticker>();
  ticker_->timer = engine::Timer::periodic(std::chrono::seconds(1), [this](engine::Timer&) {
    addTime();
    if (onTick_) onTick_();
  });
  recording_ = true;
}

// The elapsed time counts ticks, not clock readings.
void WalkRecording::addTime() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed_).count() + 1;
  if (seconds < 0) {
    if (ticker_) ticker_->timer.cancel();
    return;
  }
  elapsed_ = std::chrono::seconds(seconds);
}

engine::Duration WalkRecording::stop() {
  // Copied first, because elapsed_ is zeroed below. Without a ticker the call still works and
  // returns the time held, which lets resetForTesting() use it at any moment.
  const engine::Duration walked = elapsed_;
  if (ticker_) ticker_->timer.cancel();
  ticker_.reset();
  recording_ = false;
  elapsed_ = {};
  return walked;
}

void WalkRecording::resetForTesting() {
  instance().stop();
  instance().onTick_ = {};
}

namespace {

std::function<engine::Stream<int>()>& stepSource() {
  static std::function<engine::Stream<int>()> source;
  return source;
}

}  // namespace

engine::Stream<int> stepCountStream() {
  if (stepSource()) return stepSource()();
  // The controller is a temporary that nothing else holds, so no reading is ever added to this
  // stream.
  return engine::StreamController<int>().stream();
}

void setStepCountSourceForTesting(std::function<engine::Stream<int>()> source) { stepSource() = std::move(source); }

std::string timerText(engine::Duration elapsed) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  // Minutes are not split into hours: 125 seconds give "02:05" and 3725 give "62:05".
  return fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60);
}

}  // namespace app
