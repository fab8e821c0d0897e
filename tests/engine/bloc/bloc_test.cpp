/*
 * Checks how a bloc runs asynchronous handlers under four event transformers, and what becomes of
 * those handlers on error, close and destruction. Events go in through add, handlers emit states
 * as a fake clock moves, and a Recorder listening on the stream turns each state into text for
 * comparison. The loop has to be advanced or run after an add before the results can be read.
 * TestBloc also keeps handler errors as text and counts the loads that got past their delay.
 */
#include "engine/bloc/bloc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"

namespace engine {
namespace {

using std::chrono::milliseconds;

struct Load {
  int id;
  int ms;
};
struct Fail {};
struct Follow {
  Stream<int> source;
};
using TestEvent = std::variant<Load, Fail, Follow>;

struct Idle {
  bool operator==(const Idle&) const = default;
};
struct Loading {
  int id;
  bool operator==(const Loading&) const = default;
};
struct Loaded {
  int id;
  bool operator==(const Loaded&) const = default;
};
using TestState = std::variant<Idle, Loading, Loaded>;

// Handlers wait on the fake clock so tests can interleave them.
class TestBloc : public Bloc<TestEvent, TestState> {
 public:
  explicit TestBloc(EventTransformer transformer) : Bloc(Idle{}) {
    on<Load>(
        [this](Load event, Emitter<TestState>& emit) -> Future<void> {
          emit(Loading{event.id});
          co_await delay(milliseconds(event.ms));
          // Counted before the emit, so a load that wakes up shows here even if its state never
          // reaches a listener.
          ++finished;
          emit(Loaded{event.id});
        },
        transformer);
    on<Fail>([](Fail, Emitter<TestState>&) -> Future<void> {
      co_await delay(milliseconds(1));
      throw std::runtime_error("handler failed");
    });
    on<Follow>([](Follow event, Emitter<TestState>& emit) -> Future<void> {
      // Waits until the source closes; the Idle below therefore marks a handler that got past the
      // whole stream.
      co_await emit.forEach<int>(event.source, [](const int& v) -> TestState { return Loaded{v}; });
      emit(Idle{});
    });
  }

  std::vector<std::string> errors;
  int finished = 0;

 protected:
  // Rethrowing is how the text is got out of an exception_ptr. Anything not derived from
  // std::exception would leave this hook uncaught.
  void onError(std::exception_ptr e) override {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      errors.push_back(ex.what());
    }
  }
};

std::string name(const TestState& s) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Idle>) return "Idle";
        if constexpr (std::is_same_v<T, Loading>) return "Loading" + std::to_string(v.id);
        if constexpr (std::is_same_v<T, Loaded>) return "Loaded" + std::to_string(v.id);
      },
      s);
}

// The callback captures this, so a Recorder has to stay where it was built. seen is declared
// before sub, so it exists before listening starts and outlives the subscription.
struct Recorder {
  explicit Recorder(TestBloc& bloc)
      : sub(bloc.stream().listen([this](const TestState& s) { seen.push_back(name(s)); })) {}
  std::vector<std::string> seen;
  StreamSubscription sub;
};

struct TransformerCase {
  EventTransformer transformer;
  std::vector<std::string> expected;
};

class TransformerTest : public ::testing::TestWithParam<TransformerCase> {};

// Two loads: id 1 takes 300 ms, id 2 (added 100 ms later) takes 100 ms.
TEST_P(TransformerTest, InterleavesAsTheTransformerSays) {
  FakeEventLoop loop;
  TestBloc bloc(GetParam().transformer);
  Recorder rec(bloc);
  bloc.add(Load{1, 300});
  // Load 1 is still waiting when load 2 arrives. Load 2 ends at 200 ms if it starts at once, or at
  // 400 ms if it queues behind load 1, which ends at 300 ms. Droppable ignores load 2, and
  // restartable gives up load 1 instead.
  loop.advance(milliseconds(100));
  bloc.add(Load{2, 100});
  loop.advance(milliseconds(1000));
  EXPECT_EQ(rec.seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Transformers, TransformerTest,
    ::testing::Values(
        TransformerCase{concurrent(), {"Loading1", "Loading2", "Loaded2", "Loaded1"}},
        TransformerCase{sequential(), {"Loading1", "Loaded1", "Loading2", "Loaded2"}},
        TransformerCase{droppable(), {"Loading1", "Loaded1"}},
        TransformerCase{restartable(), {"Loading1", "Loading2", "Loaded2"}}));

TEST(BlocTest, EqualStatesAreNotEmittedTwice) {
  FakeEventLoop loop;
  TestBloc bloc(concurrent());
  Recorder rec(bloc);
  bloc.add(Load{7, 10});
  loop.advance(milliseconds(20));
  bloc.add(Load{7, 10});  // Loading7 differs from Loaded7, then Loaded7 equals nothing new
  loop.advance(milliseconds(20));
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"Loading7", "Loaded7", "Loading7", "Loaded7"}));
  EXPECT_EQ(std::get<Loaded>(bloc.state()).id, 7);

  // A new listener is not handed the current Loaded7, which is why the expected list starts with
  // Loaded8.
  Recorder again(bloc);
  // The values are added and the controller is closed before the bloc listens, so they have to be
  // kept until forEach does. 7 and the second 8 repeat the state of the moment; the close then
  // lets the handler go on to Idle.
  bloc.add(Follow{[] {
    StreamController<int> c;
    c.add(7);  // equal to the current state: suppressed
    c.add(8);
    c.add(8);
    c.close();
    return c.stream();
  }()});
  loop.runUntilIdle();
  EXPECT_EQ(again.seen, (std::vector<std::string>{"Loaded8", "Idle"}));
}

TEST(BlocTest, HandlerErrorReachesTheHookAndTheBlocGoesOn) {
  FakeEventLoop loop;
  TestBloc bloc(concurrent());
  bloc.add(Fail{});
  loop.advance(milliseconds(5));
  EXPECT_EQ(bloc.errors, std::vector<std::string>{"handler failed"});
  bloc.add(Load{3, 1});
  loop.advance(milliseconds(5));
  EXPECT_EQ(name(bloc.state()), "Loaded3");
}

TEST(BlocTest, ClosingStopsHandlersAndRefusesEvents) {
  FakeEventLoop loop;
  TestBloc bloc(concurrent());
  Recorder rec(bloc);
  bloc.add(Load{1, 100});
  loop.advance(milliseconds(10));
  bloc.close();
  loop.advance(milliseconds(200));
  EXPECT_EQ(bloc.finished, 0);  // the handler was not resumed after close
  EXPECT_EQ(rec.seen, std::vector<std::string>{"Loading1"});
  bloc.add(Load{2, 1});
  // The late add is reported through onError and does not throw at the caller.
  EXPECT_EQ(bloc.errors.size(), 1u);
}

TEST(BlocTest, DestroyingTheBlocWhileAHandlerWaitsIsSafe) {
  FakeEventLoop loop;
  auto bloc = std::make_unique<TestBloc>(sequential());
  bloc->add(Load{1, 100});
  bloc->add(Load{2, 100});
  // Load 1 is now inside its delay and load 2 is queued behind it, so the reset meets both kinds
  // of pending work.
  loop.advance(milliseconds(10));
  bloc.reset();
  loop.advance(milliseconds(500));  // under ASan this would catch a touch of the dead bloc
  SUCCEED();
}

TEST(BlocTest, ForEachEndsWhenTheEmitterIsDone) {
  FakeEventLoop loop;
  TestBloc bloc(concurrent());
  auto source = StreamController<int>::broadcast();
  Recorder rec(bloc);
  bloc.add(Follow{source.stream()});
  loop.runUntilIdle();
  source.add(1);
  loop.runUntilIdle();
  bloc.close();
  // Sent after close: neither Loaded2 nor the handler's final Idle may show up, and the bloc must
  // have let go of the source.
  source.add(2);
  loop.runUntilIdle();
  EXPECT_EQ(rec.seen, std::vector<std::string>{"Loaded1"});
  EXPECT_FALSE(source.hasListener());
}

}  // namespace
}  // namespace engine
