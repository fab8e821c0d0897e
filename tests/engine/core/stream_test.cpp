/*
 * Follows events from a StreamController through the loop to its listeners, for both kinds of
 * stream. Adding an event queues it and listeners are called when the loop runs, so the tests add
 * first, run the loop, then look. A single-subscription stream keeps what was added before its
 * listener came, while a broadcast stream drops what nobody was there to hear. The subscription
 * object governs delivery: cancelling or destroying it also stops events that are already queued.
 */
#include "engine/core/stream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"

namespace engine {
namespace {

TEST(StreamTest, SingleSubscriptionBuffersUntilListened) {
  FakeEventLoop loop;
  StreamController<int> controller;
  controller.add(1);
  controller.add(2);
  controller.close();
  std::vector<int> seen;
  bool done = false;
  // The subscription is kept in a variable because destroying it would end delivery.
  auto sub = controller.stream().listen([&](const int& v) { seen.push_back(v); }, {}, [&] { done = true; });
  EXPECT_TRUE(seen.empty());  // delivery is asynchronous
  loop.runUntilIdle();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_TRUE(done);
  // The one permitted listen is used up, and stays so after the stream is done.
  EXPECT_THROW((void)controller.stream().listen([](const int&) {}), std::logic_error);
}

TEST(StreamTest, BroadcastDeliversToCurrentListenersOnly) {
  FakeEventLoop loop;
  auto controller = StreamController<std::string>::broadcast();
  controller.add("before anyone listens");
  std::vector<std::string> a, b;
  auto subA = controller.stream().listen([&](const std::string& v) { a.push_back(v); });
  controller.add("one");
  loop.runUntilIdle();
  auto subB = controller.stream().listen([&](const std::string& v) { b.push_back(v); });
  controller.add("two");
  loop.runUntilIdle();
  // The text added before any listener is lost, and "one" went out before b subscribed.
  EXPECT_EQ(a, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(b, (std::vector<std::string>{"two"}));
}

TEST(StreamTest, CancellingInsideACallbackStopsDeliveryAtOnce) {
  FakeEventLoop loop;
  auto controller = StreamController<int>::broadcast();
  std::vector<int> seen;
  // Declared before listen() so that the callback can capture it by reference. Delivery waits for
  // the loop, so the assignment is complete by the time the callback cancels through it.
  StreamSubscription sub;
  sub = controller.stream().listen([&](const int& v) {
    seen.push_back(v);
    if (v == 2) sub.cancel();
  });
  for (int i = 1; i <= 4; ++i) controller.add(i);
  loop.runUntilIdle();
  // All four values were queued before the first was delivered; cancelling at 2 discards 3 and 4.
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_FALSE(controller.hasListener());
}

TEST(StreamTest, DestroyedSubscriptionReceivesNothing) {
  FakeEventLoop loop;
  auto controller = StreamController<int>::broadcast();
  int count = 0;
  {
    auto sub = controller.stream().listen([&](const int&) { ++count; });
    // Added while the subscription is alive, but the block ends before the loop delivers it.
    controller.add(1);
  }
  loop.runUntilIdle();
  EXPECT_EQ(count, 0);
}

TEST(StreamTest, ErrorsGoToTheErrorCallbackAndFirstCompletes) {
  FakeEventLoop loop;
  auto controller = StreamController<int>::broadcast();
  std::string error;
  auto sub = controller.stream().listen([](const int&) {}, [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      error = ex.what();
    }
  });
  // first() settles on whichever comes first, value or error, so here it fails with the error and
  // does not wait for the 9.
  auto first = controller.stream().first();
  controller.addError(std::runtime_error("lost connection"));
  controller.add(9);
  loop.runUntilIdle();
  EXPECT_EQ(error, "lost connection");
  EXPECT_THROW(first.get(), std::runtime_error);

  // An error does not end the stream: a fresh first() receives the next value.
  auto next = controller.stream().first();
  controller.add(10);
  loop.runUntilIdle();
  EXPECT_EQ(next.get(), 10);
}

// A long backlog goes out over several turns of the loop: work posted meanwhile (a reply) runs
// after one turn's share instead of after the whole backlog, and the listeners still get every
// event in order, a single listener as well as several.
TEST(StreamTest, ALongBacklogTakesTurnsWithOtherWork) {
  for (const bool broadcast : {false, true}) {
    SCOPED_TRACE(broadcast ? "broadcast" : "single subscription");
    FakeEventLoop loop;
    auto controller = broadcast ? StreamController<int>::broadcast() : StreamController<int>();
    // Sized once and not resized afterwards, since each listener below keeps a reference to its
    // element.
    std::vector<std::vector<int>> seen(broadcast ? 2 : 1);
    std::vector<StreamSubscription> subs;
    for (auto& list : seen) subs.push_back(controller.stream().listen([&list](const int& v) { list.push_back(v); }));
    constexpr int kBacklog = 1000;
    for (int i = 0; i < kBacklog; ++i) controller.add(i);
    std::optional<std::size_t> seenByTheReply;
    // Posted after all 1000 events, so it stands behind the first batch of deliveries. It must
    // find some events delivered but fewer than 250; a controller that sent everything in one turn
    // would show 1000.
    loop.post([&] { seenByTheReply = seen[0].size(); });
    loop.runUntilIdle();
    ASSERT_TRUE(seenByTheReply);
    EXPECT_GT(*seenByTheReply, 0u);
    EXPECT_LT(*seenByTheReply, std::size_t{kBacklog} / 4);
    std::vector<int> all(kBacklog);
    std::iota(all.begin(), all.end(), 0);
    for (const auto& list : seen) EXPECT_EQ(list, all);
  }
}

TEST(StreamTest, ListenAndCancelHooksFollowTheListenerCount) {
  FakeEventLoop loop;
  auto controller = StreamController<int>::broadcast();
  int listens = 0, cancels = 0;
  controller.setOnListen([&] { ++listens; });
  controller.setOnCancel([&] { ++cancels; });
  auto a = controller.stream().listen([](const int&) {});
  auto b = controller.stream().listen([](const int&) {});
  a.cancel();
  // One listener remains, so the cancel hook has to wait. The hooks mark the change from none to
  // one and from one to none, not each listener.
  EXPECT_EQ(cancels, 0);
  b.cancel();
  EXPECT_EQ(listens, 1);
  EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace engine
