/*
 * Exercises the navigator's route stack from one home page: pushing, popping, replacing, clearing,
 * modal routes, pop guards and route observers. The tests look at three things, namely the names
 * on the stack, the texts on screen and the values that the futures of pushed routes complete
 * with. Stack changes are followed by pumped frames, because a route's transition needs time
 * before the covered or removed page leaves the screen. Two small stateful views help: one logs
 * what a route observer tells it, the other closes its own dialog by a timer.
 */
#include <gtest/gtest.h>

#include "engine/core/timer.h"
#include "engine/nav/application.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/route_observer.h"
#include "engine/nav/route_scope.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

// The title is both the body text and the route's name, so the same string can be looked for on
// screen and on the stack. It is captured by value, since the builder runs after this function has
// returned.
RouteRef page(std::string title, PageTransition transition = PageTransition::slideUp()) {
  return makePageRoute({.builder = [title](BuildContext&) -> ViewRef { return Scaffold({.body = Text(title)}); },
                        .transition = transition,
                        .settings = {.name = title}});
}

class NavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tester.pumpView(Application({.navigatorKey = navigatorKey, .navigatorObservers = {&observer}, .home = Text("Home")}));
  }
  NavigatorState& nav() { return *navigatorKey.currentState(); }
  // Lists the stack from the bottom up; the home route appears under the name "/".
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (Route* r : nav().routes()) out.push_back(r->settings.name);
    return out;
  }
  // Keeps a future's outcome where the test can read it.
  template <class T>
  std::shared_ptr<std::optional<std::optional<T>>> capture(Future<std::optional<T>> future) {
    // The outer optional stays empty until the future completes; the inner one is empty when the
    // route closed without a value. After pop(true) the inner one holds true, after pageBack() it
    // is nullopt although the outer one is set. The callback shares ownership, so it can write
    // whatever happens to the caller's copy.
    auto seen = std::make_shared<std::optional<std::optional<T>>>();
    future.then([seen](std::optional<T> value) { *seen = std::move(value); });
    return seen;
  }

  ViewTester tester;
  GlobalKey<NavigatorState> navigatorKey;
  RouteObserver<> observer;
};

TEST_F(NavigatorTest, PushedRoutesReturnWhatTheyArePoppedWith) {
  auto answered = capture(nav().push<bool>(page("Disclaimer")));
  tester.pumpAndSettle();
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Disclaimer"})) << "the home page is covered";
  EXPECT_TRUE(nav().canPop());

  nav().pop(true);
  tester.pumpAndSettle();
  // The outer optional has to be set before the double dereference below may read it.
  ASSERT_TRUE(answered->has_value());
  EXPECT_EQ(**answered, std::optional<bool>(true));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Home"}));

  auto dismissed = capture(nav().push<std::string>(page("Speed")));
  tester.pumpAndSettle();
  // Goes back the way a user would, with no result to hand over, so the future completes with an
  // empty value.
  tester.pageBack();
  tester.pumpAndSettle();
  ASSERT_TRUE(dismissed->has_value());
  EXPECT_EQ(**dismissed, std::nullopt);
  EXPECT_FALSE(nav().canPop());
  EXPECT_FALSE(nav().pop()) << "the last route stays";
}

TEST_F(NavigatorTest, ReplaceClearAndPopUntilReshapeTheStack) {
  nav().push(page("A")).ignore();
  nav().push(page("B")).ignore();
  auto replaced = capture(nav().push<int>(page("C")));
  // The second argument is the result for the route being replaced: C's future completes with 4
  // and D takes C's place, leaving /, A, B, D.
  nav().pushReplacement(page("D"), 4).ignore();
  tester.pumpAndSettle();
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "A", "B", "D"}));
  EXPECT_EQ(**replaced, std::optional<int>(4));

  // Pops D and B and stops at the first route that matches, which itself stays.
  nav().popUntil(RoutePredicates::withName("A"));
  tester.pumpAndSettle();
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "A"}));

  // Even the home route goes, so the stack holds one route named Login and no "/".
  nav().clearStackAndPush(page("Login")).ignore();
  tester.pumpAndSettle();
  EXPECT_EQ(names(), (std::vector<std::string>{"Login"}));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Login"}));
}

TEST_F(NavigatorTest, ThePageBelowShowsUntilTheTransitionEnds) {
  nav().push(page("Next", PageTransition::slideUp(std::chrono::milliseconds(300), Curves::ease))).ignore();
  // A first frame with no time passing brings the new route in, so that the 150 ms that follow
  // count as transition time.
  tester.pump();
  tester.pump(std::chrono::milliseconds(150));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Home", "Next"}));
  // The frames come in stack order, so the last one belongs to the route on top.
  auto frames = tester.all(find::byType<RouteFrame>());
  const auto& top = static_cast<const RouteFrame&>(frames.back()->view());
  EXPECT_EQ(top.transition.kind, PageTransition::Kind::slideUp);
  EXPECT_EQ(top.transition.curve, Curves::ease);
  // 150 ms of 300 ms gives 0.5. The value is the plain share of time elapsed; the curve is carried
  // beside it and is not applied to it, otherwise an ease would have moved it away from the half.
  EXPECT_NEAR(top.animationValue, 0.5, 1e-9);

  tester.pumpAndSettle();
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Next"}));
}

TEST_F(NavigatorTest, APrePopHookCanRefuseTheBackAction) {
  bool allow = false;
  nav().push(makePageRoute({.builder = [&](BuildContext&) -> ViewRef {
                              // Reads the flag anew at each back action and answers with a future
                              // that is already complete.
                              return WillPopScope({.onWillPop = [&] { return Future<bool>::ready(allow); }, .child = Text("Test")});
                            }}))
      .ignore();
  tester.pumpAndSettle();
  tester.pageBack();
  tester.pumpAndSettle();
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Test"}));

  allow = true;
  tester.pageBack();
  tester.pumpAndSettle();
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Home"}));
}

// Borrows both pointers, so the observer and the event list have to outlive the view and its
// state.
class Watcher : public StatefulView {
 public:
  Watcher(RouteObserver<>* observer, std::vector<std::string>* events) : observer(observer), events(events) {}
  RouteObserver<>* observer;
  std::vector<std::string>* events;
  std::unique_ptr<StateBase> createState() const override;
};

class WatcherState : public State<Watcher>, public RouteAware {
 public:
  // Finds the enclosing route through the context and subscribes to that route; outside of a route
  // there is nothing to subscribe to and it does nothing.
  void didChangeDependencies() override {
    if (Route* route = ModalRoute::of(context())) view().observer->subscribe(*this, *route);
  }
  // The observer belongs to the fixture and outlives this state, so the subscription has to end
  // here or it would refer to a destroyed object.
  void dispose() override { view().observer->unsubscribe(*this); }
  void didPush() override { view().events->push_back("didPush"); }
  void didPop() override { view().events->push_back("didPop"); }
  void didPushNext() override { view().events->push_back("didPushNext"); }
  void didPopNext() override { view().events->push_back("didPopNext"); }
  ViewRef build(BuildContext&) override { return Text("watching"); }
};

std::unique_ptr<StateBase> Watcher::createState() const { return std::make_unique<WatcherState>(); }

// Pushing the watching page gives didPush, Details above it gives didPushNext, and popping Details
// gives didPopNext. The dialog comes and goes without an entry, and the last pop, of the watching
// page itself, gives didPop.
TEST_F(NavigatorTest, ARouteObserverTellsSubscribersAboutPushesAndPops) {
  std::vector<std::string> events;
  nav().push(makePageRoute({.builder = [&](BuildContext&) -> ViewRef { return Watcher(&observer, &events); }})).ignore();
  tester.pumpAndSettle();
  nav().push(page("Details")).ignore();
  tester.pumpAndSettle();
  nav().pop();
  tester.pumpAndSettle();
  // Looked up only after Details has gone, when the watching page is on screen again and can serve
  // as the dialog's context.
  BuildContext& watcher = tester.element(find::byType<Watcher>());
  showDialog(watcher, {.builder = [](BuildContext&) -> ViewRef { return AlertDialog({.title = Text("Hi")}); }}).ignore();
  tester.pumpAndSettle();
  nav().pop();
  tester.pumpAndSettle();
  nav().pop();
  tester.pumpAndSettle();

  EXPECT_EQ(events, (std::vector<std::string>{"didPush", "didPushNext", "didPopNext", "didPop"}))
      << "dialogs do not cover a page for route observers";
}

// Closes its own dialog 2 s after it appears, as the app's success dialogs do.
class SelfClosing : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override;
};

class SelfClosingState : public State<SelfClosing> {
 public:
  // Popping takes whatever route is on top, so the timer first checks that the dialog's own route
  // is still the current one. Without that check a late timer would close the page below, or a
  // route opened above. The null test comes first because the context may have no route.
  void initState() override {
    timer_ = Timer::oneShot(std::chrono::seconds(2), guarded([this] {
      if (Route* route = ModalRoute::of(context()); route && route->isCurrent()) Navigator::of(context()).pop();
    }));
  }
  ViewRef build(BuildContext&) override { return AlertDialog({.title = Text("Saved")}); }

 private:
  Timer timer_;
};

std::unique_ptr<StateBase> SelfClosing::createState() const { return std::make_unique<SelfClosingState>(); }

// Runs the timer against both histories: the dialog still open when it fires, and the dialog
// already gone. A stray pop in the second case would leave only "/" on the stack.
TEST_F(NavigatorTest, ASelfClosingDialogNeverPopsThePageBelowIt) {
  nav().push(page("Result")).ignore();
  tester.pumpAndSettle();
  // The Result page stays on the stack through the whole test, so one context serves both dialogs.
  BuildContext& at = tester.element(find::text("Result"));

  // Left alone, it closes itself.
  showDialog(at, {.builder = [](BuildContext&) -> ViewRef { return SelfClosing(); }}).ignore();
  // Settling ends with the opening animation and does not wait for the two-second timer, which is
  // why the text is still there on the next line.
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Saved")));
  tester.pump(std::chrono::seconds(2));
  tester.pumpAndSettle();
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result"}));

  // Dismissed by a tap on the barrier first, its timer does nothing later.
  showDialog(at, {.builder = [](BuildContext&) -> ViewRef { return SelfClosing(); }}).ignore();
  tester.pumpAndSettle();
  tester.tapBarrier();
  tester.pumpAndSettle();
  // Three seconds pass the two-second mark, so the timer's moment has certainly come before the
  // stack is read.
  tester.pump(std::chrono::seconds(3));
  tester.pumpAndSettle();
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result"}));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Result"}));
}

TEST_F(NavigatorTest, ModalRoutesBlockThePageAndHonourTheirBarrier) {
  // The home page stays on the stack below both modal routes, so this context remains usable for
  // the second one.
  BuildContext& home = tester.element(find::text("Home"));
  showDialog(home, {.builder = [](BuildContext&) -> ViewRef { return Text("Loading…"); }, .barrierDismissible = false}).ignore();
  tester.pumpAndSettle();
  // A tap on a barrier that may not dismiss has no effect, and the next check finds both texts
  // still on screen.
  tester.tapBarrier();
  tester.pumpAndSettle();
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Home", "Loading…"})) << "the page stays visible under it";
  EXPECT_THROW(tester.tap(find::text("Home")), std::runtime_error);
  nav().pop();
  tester.pumpAndSettle();

  // One optional is enough here, as a value is expected: an unanswered future and a dismissed
  // sheet would both fail the comparison.
  auto chosen = std::make_shared<std::optional<std::string>>();
  showModalBottomSheet<std::string>(home, {.builder = [](BuildContext& context) -> ViewRef {
                                             // This is the sheet's own context, so the pop finds
                                             // the navigator that holds the sheet and passes the
                                             // chosen string to its future.
                                             return ListTile({.title = Text("1.5x"), .onTap = [&context] {
                                                                Navigator::of(context).pop(std::string("1.5x"));
                                                              }});
                                           }})
      .then([chosen](std::optional<std::string> value) { *chosen = value; });
  tester.pumpAndSettle();
  tester.tap(find::text("1.5x"));
  tester.pumpAndSettle();
  EXPECT_EQ(*chosen, std::optional<std::string>("1.5x"));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Home"}));
}

TEST_F(NavigatorTest, ASnackBarOutlivesTheScreenThatShowedIt) {
  nav().push(makePageRoute({.builder = [](BuildContext& context) -> ViewRef {
                              return TextButton({.onPressed =
                                                     [&context] {
                                                       // The messenger is looked up before the pop, while
                                                       // the context still belongs to a screen in the tree.
                                                       // The bar is then shown through the messenger alone,
                                                       // which lives above the popped screen.
                                                       auto& messenger = ScaffoldMessenger::of(context);
                                                       Navigator::of(context).pop();
                                                       messenger.showSnackBar(SnackBar({.duration = std::chrono::seconds(2),
                                                                                        .content = Text("Payment successful")}));
                                                     },
                                                 .child = Text("Pay")});
                            }}))
      .ignore();
  tester.pumpAndSettle();
  tester.tap(find::text("Pay"));
  tester.pump();
  // The bar lasts 2000 ms. This step uses 1000 of them, enough for the popped screen to finish
  // leaving; 999 more make 1999 and the bar is still up, and the last one reaches 2000 and removes
  // it.
  tester.pump(std::chrono::milliseconds(1000));
  tester.pump();
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Home", "Payment successful"})) << "the screen is gone";

  tester.pump(std::chrono::milliseconds(999));
  EXPECT_TRUE(tester.exists(find::text("Payment successful")));
  tester.pump(std::chrono::milliseconds(1));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Home"}));
}

}  // namespace
