/*
 * Checks the loop's promises about posted tasks, wake hooks, timers and the clock. The fake loop
 * covers everything that depends on order or time, because it moves only when the test calls
 * runUntilIdle or advance; the real loop is used once, for a post from another thread that ends
 * run().
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/fake_event_loop.h"
#include "engine/core/real_event_loop.h"

namespace engine {
namespace {

TEST(EventLoopTest, PostedTasksRunInOrderAndNeverInsidePost) {
  FakeEventLoop loop;
  std::vector<int> order;
  loop.post([&] {
    order.push_back(1);
    loop.post([&] { order.push_back(3); });
  });
  // The nested post joins the back of the queue behind this one, which gives 1, 2, 3.
  loop.post([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  loop.runUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A backend's loop wakes through the hook, from whichever thread posts, until it lets go of it.
TEST(EventLoopTest, EveryPostRunsTheWakeHookUntilItIsCleared) {
  FakeEventLoop loop;
  int woken = 0;
  loop.inbox()->setWakeHook([&] { ++woken; });
  loop.post([] {});
  // Joining before woken is read lets a plain int serve as the counter although another thread
  // posts.
  std::thread([&] { loop.inbox()->post([] {}); }).join();
  EXPECT_EQ(woken, 2);
  loop.inbox()->setWakeHook({});
  loop.post([] {});
  EXPECT_EQ(woken, 2);
  loop.runUntilIdle();
}

TEST(EventLoopTest, FakeWallClockMovesWithAdvance) {
  FakeEventLoop loop;
  const auto wall = loop.wallNow();
  loop.advance(std::chrono::minutes(5));
  EXPECT_EQ(loop.wallNow() - wall, std::chrono::minutes(5));
  // Constructing the fake loop was enough to make it the current one.
  EXPECT_EQ(&EventLoop::current(), &loop);
}

TEST(EventLoopTest, CancelledTimerNeverRuns) {
  FakeEventLoop loop;
  int ran = 0;
  auto id = loop.postAfter(std::chrono::seconds(1), [&] { ++ran; });
  EXPECT_TRUE(loop.isTimerPending(id));
  loop.cancelTimer(id);
  loop.advance(std::chrono::seconds(2));
  EXPECT_EQ(ran, 0);
}

TEST(EventLoopTest, RealLoopTakesPostsFromOtherThreadsAndQuits) {
  RealEventLoop loop;
  int value = 0;
  std::thread other([&] {
    loop.inbox()->post([&] {
      value = 5;
      loop.quit();
    });
  });
  // The task runs here, on the thread inside run(), so value needs no lock. The other thread may
  // post before run() has begun; the task then waits in the inbox.
  loop.run();
  other.join();
  EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace engine
