/*
 * Drives a debouncer on a fake event loop, so delays pass by advancing the clock and not by
 * waiting. The tests follow an action from the call through its delay to the future it returns,
 * and cover replacement by a later call, cancelling, asynchronous actions and actions that fail.
 */
#include "app/helpers/debouncer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/fake_event_loop.h"

namespace app {
namespace {

using namespace std::chrono_literals;

class DebouncerTest : public ::testing::Test {
 protected:
  // The handler set by the failure test captures a local vector by reference, so it must not stay
  // installed after that test.
  void TearDown() override { engine::setUncaughtErrorHandler({}); }
  engine::FakeEventLoop loop_;
};

TEST_F(DebouncerTest, OnlyTheLastOfQuickCallsRunsOneDelayAfterIt) {
  Debouncer debouncer(700ms);
  std::vector<int> ran;
  std::vector<int> completed;
  for (int i = 1; i <= 3; ++i) {
    debouncer.call([&ran, i] { ran.push_back(i); }).then([&completed, i] { completed.push_back(i); });
    if (i < 3) loop_.advance(100ms);
  }
  // The calls come at 0, 100 and 200 ms, so the last is due at 200 + 700 = 900 ms. This step stops
  // at 899 ms and the next one reaches it.
  loop_.advance(699ms);
  EXPECT_TRUE(ran.empty());
  loop_.advance(1ms);
  EXPECT_EQ(ran, std::vector<int>{3});
  loop_.advance(5s);
  EXPECT_EQ(ran, std::vector<int>{3});
  EXPECT_EQ(completed, std::vector<int>{3});  // the replaced calls never complete
}

TEST_F(DebouncerTest, FutureOfAnAsynchronousActionCompletesAfterThatAction) {
  Debouncer debouncer(1s);
  engine::Completer<void> work;
  bool done = false;
  debouncer.call([&] { return work.future(); }).then([&] { done = true; });
  loop_.advance(1s);
  // The delay is over and the action has started, but its own future is still open, so the
  // caller's future must wait too.
  EXPECT_FALSE(done);
  work.complete();
  loop_.runUntilIdle();
  EXPECT_TRUE(done);
}

TEST_F(DebouncerTest, CancelDropsThePendingActionAndIsHarmlessWithNothingPending) {
  Debouncer debouncer(500ms);
  debouncer.cancel();
  bool ran = false;
  debouncer.call([&] { ran = true; }).ignore();
  EXPECT_TRUE(debouncer.isPending());
  debouncer.cancel();
  EXPECT_FALSE(debouncer.isPending());
  loop_.advance(1s);
  EXPECT_FALSE(ran);
}

TEST_F(DebouncerTest, FailingActionLeavesItsFutureOpenAndSurfacesAsUncaught) {
  std::vector<std::string> uncaught;
  engine::setUncaughtErrorHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& error) {
      uncaught.push_back(error.what());
    }
  });
  Debouncer debouncer(800ms);
  bool completed = false;
  debouncer.call([]() -> void { throw std::runtime_error("seek failed"); }).then([&] { completed = true; });
  debouncer.call([]() -> engine::Future<void> {
    return engine::Future<void>::failed(std::make_exception_ptr(std::runtime_error("refresh failed")));
  }).ignore();
  loop_.advance(800ms);
  loop_.runUntilIdle();
  EXPECT_FALSE(completed);
  // Both calls fall within one delay, so "seek failed" is missing here. It appears below, once the
  // throwing action is the last call, which also shows that the debouncer still works after a
  // failure.
  EXPECT_EQ(uncaught, std::vector<std::string>{"refresh failed"});  // the first call was replaced

  debouncer.call([]() -> void { throw std::runtime_error("seek failed"); }).then([&] { completed = true; });
  loop_.advance(800ms);
  loop_.runUntilIdle();
  EXPECT_FALSE(completed);
  EXPECT_EQ(uncaught.back(), "seek failed");
}

}  // namespace
}  // namespace app
