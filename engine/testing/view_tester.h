#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"
#include "engine/nav/key_actions.h"
#include "engine/nav/navigator.h"
#include "engine/testing/finder.h"
#include "engine/views/app_lifecycle.h"
#include "engine/views/build_owner.h"
#include "engine/views/theme.h"

namespace engine {

class ScrollViewElement;

struct ViewTesterOptions {
  Size windowSize{400, 800};
  double devicePixelRatio = 1.0;
  double textScaleFactor = 1.0;
};

// Runs a view tree headless on the fake clock. Nothing happens between calls: frames are drawn
// by pump, and time moves only by pump(duration) (timers and animations with it). Gestures
// act on what is on screen; a finder that finds nothing fails with a dump of the tree.
class ViewTester {
 public:
  explicit ViewTester(ViewTesterOptions options = {});
  // Uses a loop the test already made (it must outlive the tester).
  explicit ViewTester(FakeEventLoop& loop, ViewTesterOptions options = {});
  ~ViewTester();

  FakeEventLoop& loop() { return loop_; }
  BuildOwner& owner() { return *owner_; }
  Element* root() const { return owner_->root(); }

  // Shows `view` as the window's content and draws the first frame.
  void pumpView(ViewRef view);
  // Moves the clock by `duration` (firing timers), runs what is due and draws a frame.
  void pump(Duration duration = Duration::zero());
  // Draws frames until `done` holds, waiting in real time (the clock stays) for what other
  // threads deliver; false if `realTimeout` passes first.
  bool pumpUntil(const std::function<bool()>& done, Duration realTimeout = std::chrono::seconds(20));
  // Pumps in `step`s until no frame is needed (animations done); returns the frames drawn.
  int pumpAndSettle(Duration step = std::chrono::milliseconds(100), Duration timeout = std::chrono::minutes(10));

  // The one element `finder` finds; throws (with the tree) for none or several.
  Element& element(const Finder& finder) const;
  std::vector<Element*> all(const Finder& finder) const { return finder.evaluate(root()); }
  bool exists(const Finder& finder) const { return !all(finder).empty(); }
  std::size_t count(const Finder& finder) const { return all(finder).size(); }
  // The state of the one StatefulView `finder` finds, as S.
  template <class S>
  S& state(const Finder& finder) const;

  void tap(const Finder& finder);
  // A tap at `local` inside the element `finder` finds (for handlers that want the place).
  void tapAt(const Finder& finder, Offset local);
  // Moves the mouse pointer over the element (nothing: off every region): the regions it leaves
  // hear onExit, those it comes over onEnter.
  void hover(const std::optional<Finder>& finder);
  void doubleTap(const Finder& finder);
  void longPress(const Finder& finder);
  // Replaces the text of the field `finder` finds (or the one field inside it), as typing does.
  void enterText(const Finder& finder, std::string text);
  // Drags by `offset` (dx, dy): a drag handler under the pointer, or the scrollable around it.
  void drag(const Finder& finder, Offset offset);
  // Taps the dimmed barrier of the top modal route.
  void tapBarrier();
  // Picks item `index` of the dropdown `finder` finds.
  void chooseDropdownItem(const Finder& finder, std::size_t index);
  // Slides the slider `finder` finds to `value`.
  void slide(const Finder& finder, double value);
  // Pulls the refresh indicator `finder` finds (or the one around it) and waits for the refresh.
  void pullToRefresh(const Finder& finder);

  // Scrolls the scrollable (the first on screen when none is given) to its end, again while
  // its end moves (pages loaded on reaching it). Each round waits `wait` on the clock (for a
  // page to arrive) and then settles.
  void scrollToEnd(const std::optional<Finder>& scrollable = std::nullopt, Duration wait = Duration::zero(), int maxRounds = 50);
  // Jumps once to the end the scrollable has now and draws a frame, without waiting for what
  // reaching it loads: a page that arrives meanwhile asks for no further page.
  void jumpToEnd(const std::optional<Finder>& scrollable = std::nullopt);
  // Scrolls by `delta` pixels at a time until `item` is on screen.
  void scrollUntilVisible(const Finder& item, double delta = 300, const std::optional<Finder>& scrollable = std::nullopt,
                          int maxSteps = 100);

  // The texts on screen, in tree order (bottom layer first).
  std::vector<std::string> visibleTexts() const;
  std::string dumpTree() const;

  // The outermost navigator.
  NavigatorState& navigator() const;
  // What the system back action does: closes an open drawer, else asks the top route's hooks,
  // then pops.
  void pageBack();
  // A desktop key (Enter, Escape, Alt+Left, Tab, Shift+Tab) as the window maps it; returns
  // whether anything took it.
  bool pressKey(KeyAction action);

  void setLifecycleState(AppLifecycleState state);
  void setWindowSize(Size size);

 private:
  ScrollViewElement& scrollable(const std::optional<Finder>& finder) const;
  void showRoot();
  void checkReachable(const Element& target, const Finder& finder) const;
  [[noreturn]] void fail(const std::string& message) const;

  std::vector<std::uint64_t> hovered_;  // the mouse regions under the pointer, by element
  std::unique_ptr<FakeEventLoop> ownLoop_;
  FakeEventLoop& loop_;
  ViewTesterOptions options_;
  std::unique_ptr<BuildOwner> owner_;
  ViewRef content_;
};

template <class S>
S& ViewTester::state(const Finder& finder) const {
  auto* stateful = dynamic_cast<StatefulElement*>(&element(finder));
  S* state = stateful ? dynamic_cast<S*>(&stateful->state()) : nullptr;
  if (!state) fail("the element of " + finder.description() + " has no state of type " + demangledName(typeid(S)));
  return *state;
}

}  // namespace engine
