/*
 * Checks that a view watching its own visibility hears about changes only, and about each change
 * once. The watched view appends true or false to a vector owned by the test, so the vector's
 * content is the history of notifications. One test hides and shows it as a page of an indexed
 * stack, the other covers and uncovers it with a route.
 */
#include <gtest/gtest.h>

#include "engine/nav/application.h"
#include "engine/nav/navigator.h"
#include "engine/testing/view_tester.h"
#include "engine/views/shown_watch.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

// Records each time it goes on or off screen.
class Watched final : public StatefulView {
 public:
  explicit Watched(std::vector<bool>* seen) : seen(seen) {}
  std::vector<bool>* seen;
  std::unique_ptr<StateBase> createState() const override;
};

class WatchedState final : public State<Watched> {
 public:
  void initState() override {
    // The watch is taken out on the state's own element; the reference cast throws if the context
    // were something other than an Element. The returned handle is kept as a member so that it
    // lasts as long as the state that the callback uses.
    watch_ = watchShown(dynamic_cast<Element&>(context()), [this](bool shown) { view().seen->push_back(shown); });
  }
  ViewRef build(BuildContext&) override { return Text("watched"); }

 private:
  ShownWatchers::Watch watch_;
};

std::unique_ptr<StateBase> Watched::createState() const { return std::make_unique<WatchedState>(); }

// Switches its indexed stack between a page and the watched one.
class Pages final : public StatefulView {
 public:
  explicit Pages(std::vector<bool>* seen, Key key) : seen(seen) { this->key = std::move(key); }
  std::vector<bool>* seen;
  std::unique_ptr<StateBase> createState() const override;
};

class PagesState final : public State<Pages> {
 public:
  // Only marks the state for a rebuild; the switch and its notification arrive with the next
  // pumped frame.
  void select(std::size_t page) { setState([&] { index = page; }); }
  ViewRef build(BuildContext&) override {
    // The pages are made once and reused by later builds, so switching the index hands the stack
    // the same view objects and not new ones.
    if (children_.empty()) children_ = {Text("first page"), std::make_shared<Watched>(view().seen)};
    return IndexedStack({.index = index, .children = children_});
  }
  std::size_t index = 0;

 private:
  Views children_;
};

std::unique_ptr<StateBase> Pages::createState() const { return std::make_unique<PagesState>(); }

TEST(ShownWatchTest, APageOfAnIndexedStackIsToldWhenItIsShownAndHidden) {
  std::vector<bool> seen;
  GlobalKey<PagesState> pages;
  ViewTester tester;
  tester.pumpView(std::make_shared<Pages>(&seen, pages));
  EXPECT_TRUE(seen.empty()) << "hidden from the start: nothing changed yet";
  // The finder skips hidden elements by default, so it has to be told to include them to reach a
  // page that is not shown.
  EXPECT_FALSE(isShown(tester.element(find::text("watched").includingOffstage())));
  pages.currentState()->select(1);
  tester.pump();
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  EXPECT_TRUE(isShown(tester.element(find::text("watched"))));
  pages.currentState()->select(0);
  tester.pump();
  // Selecting page 0 again rebuilds without a change in visibility, so no second false may be
  // added.
  pages.currentState()->select(0);
  tester.pump();
  EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "told once per change";
}

TEST(ShownWatchTest, APageIsToldWhenAnotherCoversItAndWhenThatOneCloses) {
  std::vector<bool> seen;
  GlobalKey<NavigatorState> navigator;
  ViewTester tester;
  tester.pumpView(Application({.navigatorKey = navigator, .home = std::make_shared<Watched>(&seen)}));
  navigator.currentState()->push(makePageRoute({.builder = [](BuildContext&) -> ViewRef { return Text("above"); }}));
  tester.pumpAndSettle();
  // The first entry is false: the home page was shown from the start, and being shown at first is
  // not reported as a change.
  EXPECT_EQ(seen, (std::vector<bool>{false}));
  navigator.currentState()->pop();
  tester.pumpAndSettle();
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
