/*
 * Checks how blocs and other objects are provided to a subtree, and how builders and listeners
 * follow a bloc's states. The fixture's provider counts creations and keeps a shared pointer to
 * the bloc, which lets a test drive the bloc directly and still inspect it after the provider has
 * gone. Events are added first and frames pumped afterwards, and the checks then compare texts and
 * recorded callbacks.
 */
#include <gtest/gtest.h>

#include "../testing/samples/counter_screen.h"
#include "engine/testing/view_tester.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/errors.h"
#include "engine/views/provider.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/layout.h"
#include "probe.h"

using namespace engine;
using samples::CounterBloc;
using samples::CounterState;
using samples::Increment;

namespace {

class ProviderTest : public ::testing::Test {
 protected:
  // A provider of CounterBloc that counts how often it makes one and keeps the last for checks.
  BlocProvider<CounterBloc> counterProvider(ViewRef child, bool lazy = true) {
    return BlocProvider<CounterBloc>({.create =
                                          [this](BuildContext&) {
                                            ++created;
                                            // Shared with the fixture so that isClosed() can still
                                            // be asked once the provider has been removed.
                                            made = std::make_shared<CounterBloc>();
                                            return made;
                                          },
                                      .lazy = lazy,
                                      .child = std::move(child)});
  }
  // Needs a bloc in made, so something in the tree must have looked it up, or the provider must
  // not be lazy. The pumps come after all the events, so several states can fall into one frame.
  void add(int times) {
    for (int i = 0; i < times; ++i) made->add(Increment{});
    tester.pump();
    tester.pump();
  }

  ViewTester tester;
  GlobalKey<probe::HostState> host;
  int created = 0;
  std::shared_ptr<CounterBloc> made;
};

// Generations 0 and 1 build without a lookup, 2 makes the first lookup, 3 looks up again and must
// get the same bloc, and 4 removes the provider.
TEST_F(ProviderTest, ABlocIsCreatedOnFirstLookupOnlyAndClosedWithItsProvider) {
  bool lookUp = false;
  tester.pumpView(probe::Host(
      [&](int generation) -> ViewRef {
        if (generation >= 4) return Text("no provider");
        return counterProvider(Builder([&](BuildContext& context) -> ViewRef {
          if (!lookUp) return Text("nobody asks");
          return Text("count " + std::to_string(context.read<CounterBloc>().state().count));
        }));
      },
      host));
  host.currentState()->next();
  tester.pump();
  EXPECT_EQ(created, 0) << "nobody looked it up";

  // The builder reads this flag by reference, so it takes effect at the next rebuild without a new
  // tree being pumped.
  lookUp = true;
  host.currentState()->next();
  tester.pump();
  host.currentState()->next();
  tester.pump();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"count 0"}));
  EXPECT_FALSE(made->isClosed());

  host.currentState()->next();
  tester.pump();
  // Still reachable through made, yet closed: closing comes from the provider's removal and not
  // from the last pointer being released.
  EXPECT_TRUE(made->isClosed());
}

TEST_F(ProviderTest, ANonLazyProviderCreatesAtOnce) {
  tester.pumpView(counterProvider(Text("x"), false));
  // The child looks nothing up, so this one creation is due to lazy being false.
  EXPECT_EQ(created, 1);
}

TEST_F(ProviderTest, BlocBuilderRebuildsOnlyOnStatesItsFilterChooses) {
  int builds = 0;
  std::vector<std::pair<int, int>> asked;
  tester.pumpView(counterProvider(BlocBuilder<CounterBloc>(
      [&](BuildContext&, const CounterState& state) -> ViewRef {
        ++builds;
        return Text("count " + std::to_string(state.count));
      },
      {.buildWhen = [&](const CounterState& previous, const CounterState& next) {
         asked.emplace_back(previous.count, next.count);
         // Even counts pass: of the states 1, 2 and 3, only 2 leads to a build.
         return next.count % 2 == 0;
       }})));
  add(3);

  EXPECT_EQ(builds, 2) << "the first build and the state 2";
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"count 2"}));
  // The filter is asked about each change, and previous is the state just before, not the last one
  // built. The second pair starts at 1, although 1 was never shown.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST_F(ProviderTest, BlocListenerHearsChosenNewStatesAndWatchRebuilds) {
  std::vector<int> heard;
  int watchBuilds = 0;
  tester.pumpView(counterProvider(BlocListener<CounterBloc>(
      [&](BuildContext&, const CounterState& state) { heard.push_back(state.count); },
      Builder([&](BuildContext& context) -> ViewRef {
        ++watchBuilds;
        return Text("watched " + std::to_string(context.watch<CounterBloc>().state().count));
      }),
      {.listenWhen = [](const CounterState&, const CounterState& next) { return next.count != 2; }})));
  // Leaves out the state 2 for the listener alone; the watching Builder below it still follows the
  // bloc.
  add(3);

  // The initial state 0 is not heard, as a listener reports new states only.
  EXPECT_EQ(heard, (std::vector<int>{1, 3}));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"watched 3"}));
  // Only a lower bound, because states that arrive before the same frame may share one rebuild.
  EXPECT_GE(watchBuilds, 2);
}

// A screen placed where its bloc is not provided: each of the bloc's views shows the error in its
// place (it built from no state before) and the views around it stay.
TEST_F(ProviderTest, BlocViewsWithoutTheirProviderShowTheErrorViewInTheirPlace) {
  std::vector<std::string> reported;
  setFrameworkErrorHandler([&](const FrameworkError& e) { reported.push_back(e.message); });
  bool built = false;
  bool heard = false;
  tester.pumpView(Column({.children = {Text("above"),
                                       BlocBuilder<CounterBloc>([&](BuildContext&, const CounterState&) -> ViewRef {
                                         built = true;
                                         return Text("count");
                                       }),
                                       BlocListener<CounterBloc>([&](BuildContext&, const CounterState&) { heard = true; }, Text("heard")),
                                       Text("below")}}));
  tester.pump();
  // This fixture does not reset the global handler, and the lambda refers to a local vector, so it
  // has to be removed before the test ends.
  setFrameworkErrorHandler({});

  EXPECT_FALSE(built);
  EXPECT_FALSE(heard);
  EXPECT_EQ(tester.count(find::byType<ErrorView>()), 2u);
  const auto texts = tester.visibleTexts();
  // Two plain texts and two error messages. The listener's child "heard" is missing because the
  // error view replaces the listener together with its child.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts.front(), "above");
  EXPECT_EQ(texts.back(), "below");
  EXPECT_NE(texts[1].find("No provider of samples::CounterBloc"), std::string::npos) << texts[1];
  EXPECT_FALSE(reported.empty());
}

// A type of its own, since providers are looked up by type and the test already provides a
// std::string.
struct Greeting {
  std::string text;
};

TEST_F(ProviderTest, MultiProviderNestsInOrderSoLaterOnesReadEarlierOnes) {
  Greeting greeting{"hello"};
  // The second provider's create reads the Greeting, so it has to be nested below the first.
  // Swapping the two would leave that lookup without a provider above it.
  tester.pumpView(MultiBlocProvider({.providers = {RepositoryProvider<Greeting>::value(greeting),
                                                   RepositoryProvider<std::string>({.create =
                                                                                        [](BuildContext& context) {
                                                                                          return std::make_shared<std::string>(
                                                                                              context.read<Greeting>().text + " world");
                                                                                        }})},
                                     .child = Builder([](BuildContext& context) -> ViewRef { return Text(context.read<std::string>()); })}));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"hello world"}));
}

TEST_F(ProviderTest, CounterScreenCountsTaps) {
  tester.pumpView(counterProvider(samples::CounterPage()));
  // The icon has no handler of its own; the tap goes up to the IconButton around it.
  tester.tap(find::byIcon(Icons::add));
  tester.tap(find::byIcon(Icons::add));
  tester.tap(find::byIcon(Icons::remove));
  tester.pumpAndSettle();
  // Two increments and one decrement from 0 leave 1.
  EXPECT_TRUE(tester.exists(find::text("Count: 1")));
}

}  // namespace
