/*
 * Exercises timer handles and the stopwatch against a clock that moves just by advance(). A handle
 * owns its timer: cancelling it, destroying it or assigning over it prevents later firings. Timers
 * and stopwatches name no loop and use the current one, so each test creates its loop first.
 */
#include "engine/core/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/fake_event_loop.h"

namespace engine {
namespace {

using std::chrono::milliseconds;

TEST(TimerTest, OneShotFiresOnceAtItsTime) {
  FakeEventLoop loop;
  int fired = 0;
  Timer t = Timer::oneShot(milliseconds(1500), [&] { ++fired; });
  EXPECT_TRUE(t.isActive());
  // Stops one millisecond short, so that the next step of 1 ms lands exactly on 1500.
  loop.advance(milliseconds(1499));
  EXPECT_EQ(fired, 0);
  loop.advance(milliseconds(1));
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(t.isActive());
  loop.advance(milliseconds(5000));
  EXPECT_EQ(fired, 1);
}

TEST(TimerTest, PeriodicTicksAndCancelsFromItsCallback) {
  FakeEventLoop loop;
  std::vector<int> ticks;
  Timer t = Timer::periodic(milliseconds(1000), [&](Timer& self) {
    ticks.push_back(self.tick());
    // tick() already counts the firing in progress, so it reads 1 in the first call. Cancelling
    // from inside the third ends a run that had time for ten.
    if (self.tick() == 3) self.cancel();
  });
  loop.advance(milliseconds(10000));
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(t.isActive());
}

TEST(TimerTest, DestroyingOrReassigningCancels) {
  FakeEventLoop loop;
  int a = 0, b = 0;
  {
    Timer t = Timer::oneShot(milliseconds(10), [&] { ++a; });
  }
  Timer t = Timer::periodic(milliseconds(10), [&](Timer&) { ++a; });
  // Assignment cancels the periodic timer that t held. Had it stayed alive, a would have counted
  // its ticks during the 100 ms.
  t = Timer::oneShot(milliseconds(10), [&] { ++b; });
  loop.advance(milliseconds(100));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

// A handle kept past its loop (in a program's statics, say) is cancelled and destroyed without
// reaching into the freed loop, even where a new loop now stands at the same place.
TEST(TimerTest, AHandleOutlivingItsLoopCancelsNothing) {
  Timer late;
  {
    FakeEventLoop gone;
    late = Timer::oneShot(milliseconds(10), [] {});
  }
  FakeEventLoop next;
  int fired = 0;
  // Made before the old handle is cancelled, so a cancel that wrongly reached the new loop would
  // have a timer to hit.
  Timer kept = Timer::oneShot(milliseconds(10), [&] { ++fired; });
  late.cancel();
  // Overwriting is the second way of letting go of the old handle, after the explicit cancel.
  late = Timer();
  next.advance(milliseconds(20));
  EXPECT_EQ(fired, 1) << "the new loop's timer was not cancelled in the old one's name";
}

TEST(TimerTest, TimersFireInTimeOrderAndSeeTheirOwnTime) {
  FakeEventLoop loop;
  const TimePoint start = loop.now();
  std::vector<std::pair<int, Duration>> seen;
  Timer late = Timer::oneShot(milliseconds(300), [&] { seen.emplace_back(3, loop.now() - start); });
  Timer early = Timer::oneShot(milliseconds(100), [&] { seen.emplace_back(1, loop.now() - start); });
  // Due at the same moment as early and created after it; the expected order shows that ties run
  // in order of creation.
  Timer same = Timer::oneShot(milliseconds(100), [&] { seen.emplace_back(2, loop.now() - start); });
  loop.advance(milliseconds(1000));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(1, Duration(milliseconds(100))));
  EXPECT_EQ(seen[1], std::make_pair(2, Duration(milliseconds(100))));
  // Each callback sees its own due time, 300 ms here, not the 1000 ms at which advance() ends.
  EXPECT_EQ(seen[2], std::make_pair(3, Duration(milliseconds(300))));
}

TEST(StopwatchTest, MeasuresOnlyWhileRunning) {
  FakeEventLoop loop;
  Stopwatch sw;
  sw.start();
  loop.advance(milliseconds(400));
  sw.stop();
  loop.advance(milliseconds(1000));
  EXPECT_EQ(sw.elapsed(), milliseconds(400));
  sw.start();
  loop.advance(milliseconds(100));
  // 400 ms from the first run plus 100 from the second; the second stood still in between, for
  // 1000 ms, and adds nothing.
  EXPECT_EQ(sw.elapsed(), milliseconds(500));
  sw.reset();
  // The watch was not stopped before the reset, but the fake clock has not moved since, so it
  // reads exactly zero.
  EXPECT_EQ(sw.elapsed(), milliseconds(0));
}

}  // namespace
}  // namespace engine
