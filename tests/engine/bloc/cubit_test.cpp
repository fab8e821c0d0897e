/*
 * Checks that a cubit changes its state inside emit but tells listeners later from the event loop,
 * skips a state equal to the current one, and ignores emits after close.
 */
#include <gtest/gtest.h>

#include "engine/bloc/bloc_base.h"
#include "engine/core/fake_event_loop.h"

namespace engine {
namespace {

class CounterCubit : public Cubit<int> {
 public:
  CounterCubit() : Cubit(0) {}
  void increment() { emit(state() + 1); }
  void keep() { emit(state()); }
};

TEST(CubitTest, EmitsChangedStatesToListeners) {
  FakeEventLoop loop;
  CounterCubit cubit;
  std::vector<int> seen;
  auto sub = cubit.stream().listen([&](const int& v) { seen.push_back(v); });
  cubit.increment();
  cubit.increment();
  cubit.keep();
  EXPECT_EQ(cubit.state(), 2);  // the state changes at once; listeners hear from the loop
  loop.runUntilIdle();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // A second listener, added after the values were delivered, watches for the end of the stream
  // that close brings.
  bool done = false;
  auto doneSub = cubit.stream().listen([](const int&) {}, {}, [&] { done = true; });
  cubit.close();
  cubit.increment();
  loop.runUntilIdle();
  EXPECT_EQ(cubit.state(), 2);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine
