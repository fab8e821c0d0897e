/*
 * Other threads hand tasks to a queue under a mutex, and the loop's own thread moves them out in
 * batches and runs them with the lock released. Timers take no lock: they sit in a map ordered by
 * due time, then id, and a second map from id to time must change in step with it. Constructing a
 * loop makes it current for its thread; destroying it brings back the one before.
 */
#include "engine/core/event_loop.h"

#include <stdexcept>

namespace engine {

namespace {
thread_local EventLoop* tlCurrent = nullptr;
}

bool LoopInbox::post(Task task) {
  std::shared_ptr<const std::function<void()>> hook;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    tasks_.push_back(std::move(task));
    hook = wakeHook_;
  }
  // Out of the lock, so a hook that posts again does not deadlock.
  doorbell_.ring();
  if (hook) (*hook)();
  return true;
}

std::vector<Task> LoopInbox::takeAll() {
  std::vector<Task> out;
  std::lock_guard lock(mutex_);
  if (tasks_.empty()) return out;
  out.reserve(tasks_.size());
  for (auto& task : tasks_) out.push_back(std::move(task));
  tasks_.clear();
  return out;
}

void LoopInbox::waitUntil(TimePoint deadline) {
  for (;;) {
    // Read before the condition is checked: a post landing between the check and the wait rings
    // the bell, so the wait returns at once instead of sleeping through the task.
    const std::uint32_t ticket = doorbell_.ticket();
    {
      std::lock_guard lock(mutex_);
      if (closed_ || woken_ || !tasks_.empty() || SteadyClock::now() >= deadline) {
        woken_ = false;
        return;
      }
    }
    doorbell_.wait(ticket, deadline);
  }
}

void LoopInbox::wakeUp() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  doorbell_.ring();
}

void LoopInbox::close() {
  // Outlives the lock, since destroying a dropped task may run code that posts here again.
  std::deque<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(tasks_);
  }
  doorbell_.ringAll();
}

void LoopInbox::setWakeHook(std::function<void()> hook) {
  auto shared = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
  std::lock_guard lock(mutex_);
  wakeHook_ = std::move(shared);
}

EventLoop::EventLoop() : previous_(tlCurrent) { tlCurrent = this; }

EventLoop::~EventLoop() {
  // Closed before the timers go, so whatever their destructors post is refused.
  inbox_->close();
  timers_.clear();
  if (tlCurrent == this) tlCurrent = previous_;
}

void EventLoop::post(Task task) { inbox_->post(std::move(task)); }

TimerId EventLoop::postAfter(Duration delay, Task task) {
  if (delay < Duration::zero()) delay = Duration::zero();
  const TimerId id = nextTimerId_++;
  const TimePoint at = now() + delay;
  timers_.emplace(std::pair{at, id}, std::move(task));
  timerTimes_.emplace(id, at);
  return id;
}

void EventLoop::cancelTimer(TimerId id) {
  auto it = timerTimes_.find(id);
  if (it == timerTimes_.end()) return;
  timers_.erase({it->second, id});
  timerTimes_.erase(it);
}

bool EventLoop::isTimerPending(TimerId id) const { return timerTimes_.contains(id); }

EventLoop& EventLoop::current() {
  if (!tlCurrent) throw std::logic_error("no event loop on this thread");
  return *tlCurrent;
}

EventLoop* EventLoop::currentOrNull() { return tlCurrent; }

std::size_t EventLoop::runPosted() {
  std::size_t count = 0;
  for (;;) {
    auto batch = inbox_->takeAll();
    if (batch.empty()) return count;
    for (auto& task : batch) {
      task();
      ++count;
    }
  }
}

bool EventLoop::runOneTimerDueBy(TimePoint time) {
  if (timers_.empty()) return false;
  auto it = timers_.begin();
  if (it->first.first > time) return false;
  // Moved out and erased from both maps first, so the task may cancel its own id or set new
  // timers.
  Task task = std::move(it->second);
  timerTimes_.erase(it->first.second);
  timers_.erase(it);
  task();
  return true;
}

std::optional<TimePoint> EventLoop::nextTimerTime() const {
  if (timers_.empty()) return std::nullopt;
  return timers_.begin()->first.first;
}

}  // namespace engine
