/*
 * Runs the engine's tasks and timers on Qt's thread. A wake from any thread queues one call to
 * runReady(), which drains the work and arms the QTimer for the next engine timer.
 */
#include "engine/qt/qt_event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <mutex>

namespace engine {

// Shared with the inbox's wake hook, which may run on a worker after the loop is gone.
struct QtEventLoop::Waker {
  std::mutex mutex;
  QObject* target = nullptr;
  QtEventLoop* loop = nullptr;
  std::atomic<bool> queued{false};

  void wake() {
    // Wakes before the queued call runs share it; the flag is cleared before runReady(), so later
    // ones queue another.
    if (queued.exchange(true)) return;
    std::lock_guard lock(mutex);
    if (!target) return;
    QtEventLoop* owner = loop;
    QMetaObject::invokeMethod(
        target,
        [owner] {
          owner->waker_->queued = false;
          owner->runReady();
        },
        Qt::QueuedConnection);
  }
};

QtEventLoop::QtEventLoop() : context_(std::make_unique<QObject>()), waker_(std::make_shared<Waker>()) {
  timer_ = new QTimer(context_.get());
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, context_.get(), [this] { runReady(); });
  if (auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, context_.get(), [this] { rearm(); });
  waker_->target = context_.get();
  waker_->loop = this;
  std::weak_ptr<Waker> weak = waker_;
  inbox()->setWakeHook([weak] {
    if (auto waker = weak.lock()) waker->wake();
  });
}

QtEventLoop::~QtEventLoop() {
  inbox()->setWakeHook({});
  {
    std::lock_guard lock(waker_->mutex);
    // Under the lock, so no worker is queuing a call on context_ when it is destroyed; its pending
    // calls go with it.
    waker_->target = nullptr;
  }
  context_.reset();
}

void QtEventLoop::runReady() {
  runPosted();
  while (runOneTimerDueBy(now())) runPosted();
  rearm();
}

void QtEventLoop::rearm() {
  auto next = nextTimerTime();
  if (!next) {
    timer_->stop();
    return;
  }
  const double ms = std::chrono::duration<double, std::milli>(*next - now()).count();
  // Rounded up, 2.3 ms to 3, so as not to fire before the timer is due.
  const int interval = ms <= 0 ? 0 : static_cast<int>(std::ceil(ms));
  // An earlier shot may stay: it finds nothing due and arms again.
  if (timer_->isActive() && timer_->remainingTime() >= 0 && timer_->remainingTime() <= interval) return;
  timer_->start(interval);
}

}  // namespace engine
