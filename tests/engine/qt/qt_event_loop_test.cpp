/*
 * Checks that tasks posted from another thread and timers made through the engine's API run while
 * Qt's own loop does the spinning. Each test creates the application first, then an event loop on
 * the stack, and waits in a nested QEventLoop that asks its condition every millisecond.
 */
#include "engine/qt/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <thread>

#include "engine/core/timer.h"
#include "tests/engine/qt/qt_test_app.h"

namespace engine {
namespace {

// Spins Qt's loop until `done` or a generous guard passes (the guard only catches hangs).
template <class Pred>
bool spinUntil(Pred done) {
  QEventLoop wait;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &wait, &QEventLoop::quit);
  guard.start(5000);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
    if (done()) wait.quit();
  });
  poll.start(1);
  wait.exec();
  // Asked again because the guard also ends the wait, in which case the answer is normally false.
  return done();
}

TEST(QtEventLoop, RunsTasksPostedFromWorkersAndTimersOnQtsLoop) {
  testing::qtTestApp();
  QtEventLoop loop;
  ASSERT_EQ(EventLoop::currentOrNull(), &loop);
  std::vector<std::string> order;
  const auto uiThread = std::this_thread::get_id();
  bool ranOnUiThread = false;
  std::thread worker([&] { loop.inbox()->post([&] { ranOnUiThread = std::this_thread::get_id() == uiThread; order.push_back("posted"); }); });
  // After the join the task is already queued, while the timer is set once Qt's loop spins, so
  // "posted" comes first.
  worker.join();
  // A timer set from inside a Qt handler (not from an engine task) must still fire.
  Timer timer;
  QTimer::singleShot(0, [&] { timer = Timer::oneShot(std::chrono::milliseconds(2), [&] { order.push_back("timer"); }); });
  EXPECT_TRUE(spinUntil([&] { return order.size() == 2; }));
  EXPECT_TRUE(ranOnUiThread);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
}

TEST(QtEventLoop, CancelledTimerNeverFires) {
  testing::qtTestApp();
  QtEventLoop loop;
  bool fired = false, later = false;
  Timer cancelled = Timer::oneShot(std::chrono::milliseconds(1), [&] { fired = true; });
  // Due 4 ms after the cancelled timer, which has therefore had its chance to fire once this one
  // runs.
  Timer marker = Timer::oneShot(std::chrono::milliseconds(5), [&] { later = true; });
  cancelled.cancel();
  EXPECT_TRUE(spinUntil([&] { return later; }));
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace engine
