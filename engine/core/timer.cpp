/*
 * Builds one-shot and periodic timers on the event loop's delayed tasks, plus a stopwatch on the
 * same clock. The handle owns a shared Core, while the task queued in the loop holds it only
 * weakly. Each periodic firing queues the next one before it runs the callback.
 */
#include "engine/core/timer.h"

namespace engine {

struct Timer::Core {
  EventLoop* loop = nullptr;
  std::weak_ptr<const void> loopLifetime;  // a handle may outlive its loop (a program's statics)
  TimerId id = 0;
  Duration period{};
  TimePoint next{};
  bool periodic = false;
  bool active = true;
  int tick = 0;
  std::function<void()> oneShotCallback;
  std::function<void(Timer&)> periodicCallback;
};

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    cancel();
    core_ = std::move(other.core_);
  }
  return *this;
}

Timer Timer::oneShot(Duration delay, std::function<void()> callback) {
  auto core = std::make_shared<Core>();
  core->loop = &EventLoop::current();
  core->loopLifetime = core->loop->lifetime();
  core->next = core->loop->now() + delay;
  core->oneShotCallback = std::move(callback);
  schedule(core);
  return Timer(core);
}

Timer Timer::periodic(Duration period, std::function<void(Timer&)> callback) {
  auto core = std::make_shared<Core>();
  core->loop = &EventLoop::current();
  core->loopLifetime = core->loop->lifetime();
  core->periodic = true;
  core->period = period;
  core->next = core->loop->now() + period;
  core->periodicCallback = std::move(callback);
  schedule(core);
  return Timer(core);
}

void Timer::schedule(const std::shared_ptr<Core>& core) {
  std::weak_ptr<Core> weak = core;
  core->id = core->loop->postAfter(core->next - core->loop->now(), [weak] {
    auto core = weak.lock();
    if (!core || !core->active) return;
    ++core->tick;
    if (!core->periodic) {
      // Inactive before the callback runs, so a cancel() from inside it does not ask the loop to
      // drop a task already running.
      core->active = false;
      auto callback = std::move(core->oneShotCallback);
      callback();
      return;
    }
    // Adds to the planned time, not to now, so lateness does not build up: with a 100 ms period, a
    // firing due at 100 that runs at 130 leaves 200 as the next, 70 ms away.
    core->next += core->period;
    // Queued before the callback so that core->id names the pending task, which a cancel from the
    // callback must remove.
    schedule(core);
    // The callback sees a handle of its own; cancelling through it stops the timer.
    Timer self(core);
    auto callback = core->periodicCallback;
    callback(self);
    self.core_.reset();  // the owner's handle keeps the timer; this one must not cancel it
  });
}

void Timer::cancel() {
  if (!core_) return;
  if (core_->active) {
    core_->active = false;
    // A loop that has gone took its timers with it.
    if (core_->loop && !core_->loopLifetime.expired()) core_->loop->cancelTimer(core_->id);
  }
  core_.reset();
}

bool Timer::isActive() const { return core_ && core_->active; }

int Timer::tick() const { return core_ ? core_->tick : 0; }

void Stopwatch::start() {
  if (running_) return;
  startedAt_ = EventLoop::current().now();
  running_ = true;
}

void Stopwatch::stop() {
  if (!running_) return;
  // Adds this run to the earlier ones: a run from 10 s to 25 s gives 15 s, and a second run of 5 s
  // makes 20 s.
  accumulated_ += EventLoop::current().now() - startedAt_;
  running_ = false;
}

void Stopwatch::reset() {
  accumulated_ = Duration::zero();
  if (running_) startedAt_ = EventLoop::current().now();
}

Duration Stopwatch::elapsed() const {
  return running_ ? accumulated_ + (EventLoop::current().now() - startedAt_) : accumulated_;
}

}  // namespace engine
