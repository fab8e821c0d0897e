/*
 * Checks how the element tree keeps, moves, rebuilds and drops states from one frame to the next.
 * Most tests show a Host whose content depends on a generation number, raise that number, pump a
 * frame, and compare the visible texts with what the probes logged. The last tests look from the
 * side of a rendering backend, at the changes reported for a frame and at the requests for a new
 * one.
 */
#include <gtest/gtest.h>

#include "engine/testing/view_tester.h"
#include "engine/views/app_lifecycle.h"
#include "engine/widgets/layout.h"
#include "probe.h"

using namespace engine;
using probe::Host;
using probe::HostState;
using probe::Log;
using probe::Probe;
using probe::ProbeState;

namespace {

// Holds one tester and a keyed Host. Call show first: rebuildHost goes through hostKey, which has
// no state until a Host is mounted.
class ElementTreeTest : public ::testing::Test {
 protected:
  // Shows Host(make) and returns its state.
  HostState& show(std::function<ViewRef(int)> make) {
    tester.pumpView(Host(std::move(make), hostKey));
    return *hostKey.currentState();
  }
  ProbeState& probeState(const std::string& label) {
    // Matches on the view's type as well as its label, since the predicate is given elements of
    // other views too, for which the cast yields null.
    return tester.state<ProbeState>(find::byPredicate("probe " + label, [label](const Element& e) {
      auto* p = dynamic_cast<const Probe*>(&e.view());
      return p && p->label == label;
    }));
  }
  void rebuildHost() {
    // next() only marks the host as dirty; the new generation is built by the pump that follows.
    hostKey.currentState()->next();
    tester.pump();
  }

  // The logs outlive the tester: unmounting at teardown still writes to them.
  Log log;
  Log other;
  ViewTester tester;
  GlobalKey<HostState> hostKey;
};

TEST_F(ElementTreeTest, StateSurvivesParentRebuildAndIsDisposedOnceWhenRemoved) {
  show([this](int generation) -> ViewRef {
    if (generation >= 2) return Text("gone");
    return Column({.children = {Text("generation " + std::to_string(generation)), Probe("a", &log)}});
  });
  // The address is kept to show later that the rebuild reused this very state object, not an equal
  // new one.
  ProbeState* first = &probeState("a");
  first->setState([&] { first->count = 5; });
  rebuildHost();

  EXPECT_EQ(&probeState("a"), first);
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"generation 1", "a:5"}));
  EXPECT_EQ(log.inits, 1);
  // Generation 1 passes a new Probe view to the old state, which counts as one update and no
  // second init.
  EXPECT_EQ(log.updates, 1);

  // Generation 2 removes the probe. Generation 3 rebuilds without it and must not dispose of it
  // again.
  rebuildHost();
  rebuildHost();
  EXPECT_EQ(log.disposes, 1);
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"gone"}));
}

TEST_F(ElementTreeTest, KeyedChildrenKeepTheirStatesWhenReordered) {
  struct Case {
    bool keyed;
    std::vector<std::string> after;
  };
  // The order goes from a, b, c to c, a, b. With keys, each count follows its label, so c keeps 3.
  // Without keys, states stay at their positions: the first one keeps count 1 and is merely given
  // the label c, hence "c:1".
  for (const Case& c : {Case{true, {"c:3", "a:1", "b:2"}}, Case{false, {"c:1", "a:2", "b:3"}}}) {
    // Declared before the tester so that it is destroyed after it, as the probes still log their
    // disposal at teardown. The local tester and probeState hide the fixture's, giving each case a
    // fresh tree.
    Log caseLog;
    GlobalKey<HostState> key;
    ViewTester tester;
    auto probeState = [&](const std::string& label) -> ProbeState& {
      return tester.state<ProbeState>(find::byPredicate("probe " + label, [label](const Element& e) {
        auto* p = dynamic_cast<const Probe*>(&e.view());
        return p && p->label == label;
      }));
    };
    tester.pumpView(Host(
        [&caseLog, keyed = c.keyed](int generation) -> ViewRef {
          const std::vector<std::string> order = generation == 0 ? std::vector<std::string>{"a", "b", "c"}
                                                                 : std::vector<std::string>{"c", "a", "b"};
          Views children;
          for (const auto& label : order) children.push_back(Probe(label, &caseLog, keyed ? Key(ValueKey(label)) : Key()));
          return Column({.children = children});
        },
        key));
    // Set without setState, so these counts show up only with the host's rebuild below.
    probeState("a").count = 1;
    probeState("b").count = 2;
    probeState("c").count = 3;
    key.currentState()->next();
    tester.pump();

    EXPECT_EQ(tester.visibleTexts(), c.after) << (c.keyed ? "keyed" : "unkeyed");
    EXPECT_EQ(caseLog.inits, 3);
    // No disposal in either case: reordering reuses all three states, and only the pairing of
    // state and label differs.
    EXPECT_EQ(caseLog.disposes, 0) << (c.keyed ? "keyed" : "unkeyed");
  }
}

TEST_F(ElementTreeTest, AFrameRebuildsOnlyDirtyElements) {
  show([&](int) -> ViewRef { return Column({.children = {Probe("a", &log), Probe("b", &other)}}); });
  // Taken after the first frame, so the checks below count just the builds that setState causes.
  const int aBuilds = log.builds, bBuilds = other.builds;

  probeState("a").setState([&] { probeState("a").count = 1; });
  EXPECT_EQ(tester.visibleTexts().front(), "a:0") << "setState waits for the next frame";
  tester.pump();

  EXPECT_EQ(tester.visibleTexts().front(), "a:1");
  EXPECT_EQ(log.builds, aBuilds + 1);
  // The sibling under the same Column is not built again, because the frame starts from the dirty
  // probe and not from their parent.
  EXPECT_EQ(other.builds, bBuilds);
}

TEST_F(ElementTreeTest, GlobalKeyReachesTheStateWhileMounted) {
  GlobalKey<ProbeState> probeKey;
  show([&](int generation) -> ViewRef {
    if (generation > 0) return Text("none");
    return Probe("a", &log, probeKey);
  });
  ASSERT_NE(probeKey.currentState(), nullptr);
  EXPECT_EQ(probeKey.currentState()->view().label, "a");
  rebuildHost();
  // Removing the probe clears the key, so code holding a GlobalKey must expect null once the view
  // is gone.
  EXPECT_EQ(probeKey.currentState(), nullptr);
}

// A state that starts work in initState and reacts to the app's lifecycle.
class Worker : public StatefulView {
 public:
  // The test keeps its own copy of the completer and answers through it, which works because
  // copies share one result.
  Worker(Completer<int> reply, std::vector<std::string>* events) : reply(std::move(reply)), events(events) {}
  Completer<int> reply;
  std::vector<std::string>* events;
  std::unique_ptr<StateBase> createState() const override;
};

class WorkerState : public State<Worker>, public AppLifecycleObserver {
 public:
  // Starts three things that depend on the state being mounted: the lifecycle subscription, a task
  // tied to the state's lifetime, and a callback for the end of the frame. None is cancelled by
  // hand here; the test below checks that the first two stop at disposal.
  void initState() override {
    observeAppLifecycle(context().owner());
    lifetime.run([this] { return load(); }).detach();
    addPostFrameCallback([this] { view().events->push_back("after first frame"); });
  }
  void didChangeAppLifecycleState(AppLifecycleState state) override {
    view().events->push_back(state == AppLifecycleState::paused ? "paused" : "other");
  }
  ViewRef build(BuildContext&) override { return Text(loaded ? "loaded" : "loading"); }

 private:
  Future<void> load() {
    // Everything after this wait uses view() and setState, so it must not run once the state is
    // disposed. Starting load through lifetime.run is what ensures that.
    const int value = co_await view().reply.future();
    view().events->push_back("got " + std::to_string(value));
    setState([&] { loaded = true; });
  }
  bool loaded = false;
};

std::unique_ptr<StateBase> Worker::createState() const { return std::make_unique<WorkerState>(); }

TEST_F(ElementTreeTest, StateWorkRunsWhileMountedAndNeverAfterDispose) {
  std::vector<std::string> events;
  Completer<int> first, second;
  // Generations 0 and 2 show a worker, 1 and 3 do not, so each rebuildHost below either removes a
  // worker or starts one.
  show([&](int generation) -> ViewRef {
    if (generation == 0) return Worker(first, &events);
    if (generation == 2) return Worker(second, &events);
    return Text("away");
  });
  EXPECT_EQ(events, (std::vector<std::string>{"after first frame"}));
  first.complete(7);
  // Two pumps leave room for load to resume and for the rebuild that its setState asks for.
  tester.pump();
  tester.pump();
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"loaded"}));
  tester.setLifecycleState(AppLifecycleState::paused);

  rebuildHost();  // the first worker goes
  rebuildHost();  // a second one starts
  rebuildHost();  // and is removed before its reply
  // Completes the reply after its worker has gone: "got 9" must not appear in the events.
  second.complete(9);
  tester.pump();
  // A worker still observing would add "other" here, so its absence shows that both have stopped
  // listening.
  tester.setLifecycleState(AppLifecycleState::resumed);

  EXPECT_EQ(events, (std::vector<std::string>{"after first frame", "got 7", "paused", "after first frame"}));
}

}  // namespace

namespace {

TEST(FrameChangesTest, ABackendHearsWhatEachFrameMountedUpdatedAndRemoved) {
  ViewTester tester;
  std::vector<FrameChanges> frames;
  tester.owner().setFrameListener([&](const FrameChanges& changes) { frames.push_back(changes); });
  GlobalKey<HostState> host;
  // The Host stays while its child changes from a Text to a Padding. The types differ, so the old
  // element cannot be updated and is replaced.
  tester.pumpView(Host([](int generation) -> ViewRef { return generation == 0 ? ViewRef(Text("a")) : ViewRef(Padding({.child = Text("b")})); },
                       host));
  // Read now, because the element is gone after the next frame and the id is all that identifies
  // it in the report.
  const std::uint64_t textId = tester.element(find::text("a")).id();
  // Drops the report of the first frame, which mounted the whole tree.
  frames.clear();
  host.currentState()->next();
  tester.pump();

  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].unmounted, std::vector<std::uint64_t>{textId});
  EXPECT_EQ(frames[0].mounted.size(), 2u) << "the padding and its text";
}

// A backend redraws a primitive by marking it (a network picture that arrived): that must ask
// for a frame whether the primitive was just mounted or updated since.
TEST(FrameChangesTest, MarkingAPrimitiveAsksForAFrameAfterMountAndAfterUpdate) {
  for (const int generations : {0, 1}) {
    ViewTester tester;
    GlobalKey<HostState> host;
    tester.pumpView(Host([](int generation) -> ViewRef { return Text("text " + std::to_string(generation)); }, host));
    for (int i = 0; i < generations; ++i) {
      host.currentState()->next();
      tester.pump();
    }
    int requests = 0;
    // Installed after the setup frames, so the marking below is the only thing that can raise the
    // counter.
    tester.owner().setFrameRequestHandler([&] { ++requests; });
    tester.element(find::text("text " + std::to_string(generations))).markNeedsBuild();
    EXPECT_EQ(requests, 1) << generations << " updates";
    EXPECT_TRUE(tester.owner().needsFrame());
  }
}

}  // namespace
