#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/doorbell.h"

namespace engine {

using Task = std::function<void()>;
using TimerId = std::uint64_t;

// The thread-safe way into a loop. Workers keep a shared handle so that a result that arrives
// after the loop has gone is dropped instead of touching freed memory.
class LoopInbox {
 public:
  // False when the loop has closed; the task is then destroyed by the caller's thread.
  bool post(Task task);
  // Every task waiting, in order. The queue keeps its storage, and a call that finds none
  // allocates nothing: the loop asks after every batch it runs.
  std::vector<Task> takeAll();
  // Blocks until a task arrives, the deadline passes or the inbox closes.
  void waitUntil(TimePoint deadline);
  void wakeUp();
  void close();
  // Called (from the posting thread) after each post; a backend uses it to wake its own loop.
  void setWakeHook(std::function<void()> hook);

 private:
  std::mutex mutex_;
  Doorbell doorbell_;
  std::deque<Task> tasks_;
  // Shared, so that a post takes the hook out of the lock without copying what it holds.
  std::shared_ptr<const std::function<void()>> wakeHook_;
  bool closed_ = false;
  bool woken_ = false;
};

// The UI thread's loop. Everything of the app runs on it; only `post` may be called from other
// threads (through `inbox()`).
class EventLoop {
 public:
  EventLoop();
  virtual ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  void post(Task task);
  TimerId postAfter(Duration delay, Task task);
  void cancelTimer(TimerId id);
  bool isTimerPending(TimerId id) const;

  virtual TimePoint now() const = 0;
  virtual WallTime wallNow() const = 0;

  const std::shared_ptr<LoopInbox>& inbox() const { return inbox_; }
  // Expires when the loop is destroyed: what outlives the loop (a timer's handle) checks it
  // before reaching back into the loop.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

  // The loop of the calling thread; throws std::logic_error when there is none.
  static EventLoop& current();
  static EventLoop* currentOrNull();

 protected:
  // Runs posted tasks until none is left; returns how many ran.
  std::size_t runPosted();
  // Runs the earliest timer due at or before `time`; false when none is due.
  bool runOneTimerDueBy(TimePoint time);
  std::optional<TimePoint> nextTimerTime() const;

 private:
  std::shared_ptr<LoopInbox> inbox_ = std::make_shared<LoopInbox>();
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
  std::map<std::pair<TimePoint, TimerId>, Task> timers_;
  std::unordered_map<TimerId, TimePoint> timerTimes_;
  TimerId nextTimerId_ = 1;
  EventLoop* previous_ = nullptr;
};

}  // namespace engine
