#pragma once

#include <memory>

#include "engine/core/event_loop.h"

class QObject;
class QTimer;

namespace engine {

// The engine's loop running inside Qt's: posted tasks wake Qt through a queued call (from any
// thread); engine timers ride on one QTimer armed for the earliest of them, re-armed whenever
// Qt is about to sleep (so timers set from Qt's own event handlers are seen too).
class QtEventLoop final : public EventLoop {
 public:
  // Needs a QCoreApplication; runs on the calling (GUI) thread.
  QtEventLoop();
  ~QtEventLoop() override;

  TimePoint now() const override { return SteadyClock::now(); }
  WallTime wallNow() const override { return std::chrono::system_clock::now(); }

  // Runs what is ready (posted tasks and due timers), then re-arms the timer.
  void runReady();

 private:
  struct Waker;
  void rearm();

  std::unique_ptr<QObject> context_;
  QTimer* timer_ = nullptr;
  std::shared_ptr<Waker> waker_;
};

}  // namespace engine
