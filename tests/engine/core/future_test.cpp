/*
 * Drives coroutine futures through completion, failure, abandonment, owner lifetimes, delays and
 * worker threads. A coroutine runs at once up to its first pending await; completing the gate
 * schedules the rest, and the loop has to be run before any result can be checked. Copies of a
 * Completer refer to the same pending result, which is why a gate passed by value can still be
 * completed from the test body. Errors nobody observes go to a hook that the fixture records, so
 * many tests end by checking that list.
 */
#include "engine/core/future.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"
#include "engine/core/worker_pool.h"

namespace engine {
namespace {

// Gives each test a current loop and a record of uncaught errors. The hook is installed through a
// free function and captures this, so the destructor must clear it before the members go;
// otherwise a later error would write into a dead fixture.
class FutureTest : public ::testing::Test {
 protected:
  FutureTest() {
    setUncaughtErrorHandler([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        uncaught.push_back(ex.what());
      }
    });
  }
  ~FutureTest() override { setUncaughtErrorHandler({}); }

  FakeEventLoop loop;
  std::vector<std::string> uncaught;
};

// The gate is taken by value so that the coroutine frame holds its own copy across the suspension.
// A reference could dangle once the caller returns.
Future<int> answerAfter(Completer<int> gate) {
  int v = co_await gate.future();
  co_return v + 1;
}

Future<void> failAfter(Completer<int> gate) {
  co_await gate.future();
  throw std::runtime_error("boom");
}

TEST_F(FutureTest, CoroutineStartsEagerlyAndResumesFromTheLoop) {
  std::vector<std::string> trace;
  Completer<int> gate;
  // The captures live in the lambda object, not in the coroutine frame, so body has to stay alive
  // until the coroutine has finished. Calling a temporary lambda here would leave the resumed half
  // with dangling captures.
  auto body = [&](Completer<int> g) -> Future<int> {
    trace.push_back("started");
    int v = co_await g.future();
    trace.push_back("resumed");
    co_return v * 2;
  };
  Future<int> f = body(gate);
  EXPECT_EQ(trace, std::vector<std::string>{"started"});
  gate.complete(21);
  // Completion never resumes the waiter inside complete(): it goes through the loop.
  EXPECT_EQ(trace.size(), 1u);
  loop.runUntilIdle();
  ASSERT_TRUE(f.isReady());
  EXPECT_EQ(f.get(), 42);
  EXPECT_EQ(trace.back(), "resumed");
}

TEST_F(FutureTest, ChainedAwaitsAndReadyFutures) {
  auto outer = [](Completer<int> g) -> Future<std::string> {
    int a = co_await answerAfter(g);
    int b = co_await Future<int>::ready(10);
    co_return std::to_string(a + b);
  };
  Completer<int> gate;
  auto f = outer(gate);
  gate.complete(1);
  loop.runUntilIdle();
  // The gate's 1 becomes 2 in answerAfter, and the ready 10 brings it to 12.
  EXPECT_EQ(f.get(), "12");
}

TEST_F(FutureTest, ErrorsPropagateThroughAwaitAndThen) {
  Completer<int> gate;
  auto catcher = [](Completer<int> g) -> Future<std::string> {
    try {
      co_await failAfter(g);
    } catch (const std::runtime_error& e) {
      co_return std::string("caught ") + e.what();
    }
    co_return "no error";
  };
  auto f = catcher(gate);
  std::string viaThen;
  // One gate fails two coroutines, one observed by co_await and the other by an error callback.
  // Either way counts as handling the error, so the uncaught list stays empty.
  failAfter(gate).then([] {}, [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      viaThen = ex.what();
    }
  });
  gate.complete(0);
  loop.runUntilIdle();
  EXPECT_EQ(f.get(), "caught boom");
  EXPECT_EQ(viaThen, "boom");
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(FutureTest, UnobservedErrorsReachTheUncaughtHook) {
  Completer<int> gate;
  failAfter(gate).detach();           // detached before the error
  { auto dropped = failAfter(gate); }  // dropped before the error
  auto kept = failAfter(gate);         // still held: not reported while someone may look
  gate.complete(0);
  loop.runUntilIdle();
  EXPECT_EQ(uncaught.size(), 2u);
  // ignore() gives up the held failure without reporting it, unlike detach() or dropping the
  // future.
  kept.ignore();
  EXPECT_EQ(uncaught.size(), 2u);

  // This future has already failed when it is detached, so the report comes at once, with no turn
  // of the loop.
  Future<void>::failed(std::make_exception_ptr(std::runtime_error("late"))).detach();
  EXPECT_EQ(uncaught.size(), 3u);
}

TEST_F(FutureTest, DestroyedCompleterAbandonsWaitersWithoutReporting) {
  std::string outcome;
  auto waiter = [&](Future<int> f) -> Future<void> {
    try {
      co_await std::move(f);
      outcome = "value";
    } catch (const FutureAbandoned&) {
      outcome = "abandoned";
    }
  };
  // The waiter starts eagerly and is suspended on the future before temporary is destroyed at the
  // end of the lambda. That destruction is what abandons the wait; the loop then resumes the
  // waiter with FutureAbandoned.
  auto f = [&] {
    Completer<int> temporary;
    return waiter(temporary.future());
  }();
  loop.runUntilIdle();
  EXPECT_EQ(outcome, "abandoned");
  EXPECT_TRUE(uncaught.empty());
}

// An owner that starts a coroutine touching itself, then dies while it waits.
struct Owner {
  Lifetime lifetime;
  // Points at a counter in the test, so it can still be read after the owner has been destroyed.
  int* touched;
  Future<void> work(Completer<int> gate) {
    co_await gate.future();
    ++*touched;  // would be a use after free if resumed after the owner died
  }
  Future<void> start(Completer<int> gate) {
    // Starting work inside run() ties the coroutine to this lifetime. Called directly, it would
    // have no such tie and could resume with a dangling this.
    return lifetime.run([&] { return work(gate); });
  }
};

TEST_F(FutureTest, GuardedCoroutineIsNotResumedAfterItsOwnerDies) {
  int touched = 0;
  Completer<int> gate;
  // The owner must be at its final address before start() is called, because the coroutine keeps
  // using this across its suspension.
  auto owner = std::make_unique<Owner>(Owner{{}, &touched});
  auto f = owner->start(gate);
  auto alive = std::make_unique<Owner>(Owner{{}, &touched});
  auto g = alive->start(gate);
  owner.reset();
  gate.complete(1);
  loop.runUntilIdle();
  EXPECT_EQ(touched, 1);  // only the living owner's work ran
  EXPECT_TRUE(g.isReady());
  // Abandonment is a state of its own: hasError() stays false, yet get() throws FutureAbandoned.
  EXPECT_FALSE(f.hasError());
  EXPECT_THROW(f.get(), FutureAbandoned);
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(FutureTest, GuardIsInheritedByCoroutinesStartedAfterResuming) {
  int touched = 0;
  Completer<int> first, second;
  struct Nested {
    Lifetime lifetime;
    int* touched;
    Future<void> inner(Completer<int> g) {
      co_await g.future();
      ++*touched;
    }
    Future<void> outer(Completer<int> a, Completer<int> b) {
      co_await a.future();
      // By now the call to run() has long returned. The guard therefore has to be restored when
      // outer resumes, or inner would start without one and write through the dead owner.
      co_await inner(b);  // started after a resumption: still tied to this owner
      ++*touched;
    }
  };
  auto owner = std::make_unique<Nested>(Nested{{}, &touched});
  auto f = owner->lifetime.run([&] { return owner->outer(first, second); });
  first.complete(0);
  loop.runUntilIdle();
  owner.reset();
  second.complete(0);
  loop.runUntilIdle();
  // The owner died while inner waited on the second gate, so neither inner's increment nor outer's
  // was reached.
  EXPECT_EQ(touched, 0);
}

TEST_F(FutureTest, DelayAndWaitAllFollowTheFakeClock) {
  std::vector<int> order;
  auto after = [&](int ms) -> Future<int> {
    co_await delay(std::chrono::milliseconds(ms));
    order.push_back(ms);
    co_return ms;
  };
  std::vector<Future<int>> fs;
  fs.push_back(after(300));
  fs.push_back(after(100));
  fs.push_back(after(200));
  auto all = waitAll(std::move(fs));
  loop.advance(std::chrono::milliseconds(199));
  // At 199 ms just the 100 ms delay is over; the further 101 ms reach 300 and finish the other
  // two.
  EXPECT_EQ(order, std::vector<int>{100});
  EXPECT_FALSE(all.isReady());
  loop.advance(std::chrono::milliseconds(101));
  ASSERT_TRUE(all.isReady());
  // Results keep the order of the input futures, not the order in which they finished, which was
  // 100, 200, 300.
  EXPECT_EQ(all.get(), (std::vector<int>{300, 100, 200}));
}

TEST_F(FutureTest, WaitAllFailsWithTheFirstErrorOnly) {
  Completer<int> a, b, c;
  std::vector<Future<int>> fs;
  fs.push_back(a.future());
  fs.push_back(b.future());
  fs.push_back(c.future());
  auto all = waitAll(std::move(fs));
  c.completeError(std::runtime_error("third"));
  b.completeError(std::runtime_error("second"));
  a.complete(1);
  loop.runUntilIdle();
  ASSERT_TRUE(all.hasError());
  try {
    all.get();
  } catch (const std::exception& e) {
    // First means first in the list, not first in time: c failed before b, but b stands ahead of
    // it. The error from c is not passed on, and it does not reach the uncaught hook either.
    EXPECT_STREQ(e.what(), "second");
  }
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(FutureTest, WorkerResultsComeBackOnTheLoopThread) {
  const auto uiThread = std::this_thread::get_id();
  std::thread::id workerThread;
  auto f = runOnWorker([&] {
    workerThread = std::this_thread::get_id();
    return 7;
  });
  auto failing = runOnWorker([]() -> int { throw std::runtime_error("disk"); });
  std::thread::id resumedOn;
  auto consumer = [&](Future<int> x) -> Future<int> {
    int v = co_await std::move(x);
    resumedOn = std::this_thread::get_id();
    co_return v;
  };
  auto c = consumer(std::move(f));
  // The workers are real threads, so the fake loop has to be run until their results arrive;
  // runUntilIdle could return before they had posted anything.
  ASSERT_TRUE(loop.runUntil([&] { return c.isReady() && failing.isReady(); }));
  EXPECT_EQ(c.get(), 7);
  EXPECT_NE(workerThread, uiThread);
  EXPECT_EQ(resumedOn, uiThread);
  EXPECT_THROW(failing.get(), std::runtime_error);
}

// Uses no fixture, since the fixture's own loop would still be current after the inner one is
// gone. Both flags are declared outside the block because the worker reads and writes them after
// the loop has been destroyed.
TEST(FutureTeardown, WorkerResultAfterTheLoopIsGoneIsDropped) {
  std::atomic<bool> release{false};
  std::atomic<bool> returned{false};
  {
    FakeEventLoop loop;
    // Spins until release is set, which holds the result back until the loop it belongs to no
    // longer exists.
    runOnWorker([&] {
      while (!release) std::this_thread::yield();
      returned = true;
      return 1;
    }).detach();
  }
  EXPECT_THROW(runOnWorker([] { return 0; }).detach(), std::logic_error);  // no loop, no guess
  release = true;
  // The late result is posted into the closed inbox of the dead loop and dropped there.
  while (!returned) std::this_thread::yield();
  FakeEventLoop next;
  // A second job on a new loop shows that the pool still works after the dropped result.
  auto probe = runOnWorker([] { return 2; });
  ASSERT_TRUE(next.runUntil([&] { return probe.isReady(); }));
  EXPECT_EQ(probe.get(), 2);
}

}  // namespace
}  // namespace engine
