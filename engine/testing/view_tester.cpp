/*
 * Lets a test drive a view tree by hand: the tree lives in a BuildOwner on a fake loop, and
 * gestures call the handlers of the views a finder picks, without pointer events. Taps, long
 * presses and drags on a found element first check that no barrier, scrim or pointer block is in
 * the way. A search up or down the tree then ends at the first view that accepts the action.
 * Tapping or typing draws no frame, so a test pumps before it looks at the result. Failures throw
 * with a dump of the tree.
 */
#include "engine/testing/view_tester.h"

#include <algorithm>
#include <stdexcept>

#include "engine/nav/route_scope.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/overlays.h"
#include "engine/widgets/scaffold.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_field.h"

namespace engine {

namespace {

// Whether an AbsorbPointer or IgnorePointer above `element` keeps the pointer from it.
bool pointerBlocked(const Element& element) {
  for (const Element* e = &element; e; e = e->parent()) {
    const View& view = e->view();
    if (auto* absorb = dynamic_cast<const AbsorbPointer*>(&view); absorb && absorb->enabled) return true;
    if (auto* ignore = dynamic_cast<const IgnorePointer*>(&view); ignore && ignore->enabled) return true;
  }
  return false;
}

// Tries `act` on `element` and then on its ancestors.
template <class Act>
bool actUpwards(Element& element, Act&& act) {
  for (Element* e = &element; e; e = e->parent())
    if (act(*e)) return true;
  return false;
}

// Depth-first, parent before children, over shown children only. The search ends at the first
// element for which `act` returns true, which lets callers store their result from inside `act`.
template <class Act>
bool actDownwards(Element& element, Act&& act) {
  if (act(element)) return true;
  bool done = false;
  element.visitShownChildren([&](Element& child) { done = done || actDownwards(child, act); });
  return done;
}

const Interactive* interactive(const Element& e) { return dynamic_cast<const Interactive*>(&e.view()); }

// Whether `element` lies under a modal barrier of a route above its own.
bool coveredByBarrier(const Element& element) {
  // The outermost RouteFrame met since the last RouteStack: on reaching a stack, it is that
  // stack's page around the element.
  const Element* frame = nullptr;
  for (const Element* e = &element; e; e = e->parent()) {
    if (dynamic_cast<const RouteFrame*>(&e->view())) frame = e;
    if (frame && dynamic_cast<const RouteStack*>(&e->view())) {
      bool seenOwn = false, covered = false;
      // Relies on entries being visited bottom to top: those before the element's own lie under
      // it, those after it can cover it.
      e->visitShownChildren([&](Element& entry) {
        bool holdsFrame = false;
        for (const Element* p = frame; p; p = p->parent())
          if (p == &entry) holdsFrame = true;
        if (holdsFrame) {
          seenOwn = true;
          return;
        }
        if (!seenOwn) return;
        // Stops at the first frame on each branch, so barriers of routes nested inside that page
        // do not count. Nor does the barrier of a route on its way out.
        std::function<void(Element&)> look = [&](Element& x) {
          if (auto* f = dynamic_cast<const RouteFrame*>(&x.view())) {
            if (f->barrier && !f->exiting) covered = true;
            return;
          }
          x.visitChildren(look);
        };
        look(entry);
      });
      if (covered) return true;
      // Start over for an outer stack: a page in a nested navigator can also be covered by a route
      // of the outer one.
      frame = nullptr;
    }
  }
  return false;
}

// Whether `element` lies beside an open drawer, under its scrim.
bool coveredByDrawerScrim(const Element& element) {
  // Trails `e` by one step, so at a ScaffoldLayout it is the direct child through which the
  // element was reached.
  const Element* child = &element;
  for (const Element* e = element.parent(); e; child = e, e = e->parent()) {
    auto* layout = dynamic_cast<const ScaffoldLayout*>(&e->view());
    // An empty scrim slot means no open drawer here; an outer scaffold may still have one.
    if (!layout || layout->slots.size() <= ScaffoldLayout::drawerScrim || !layout->slots[ScaffoldLayout::drawerScrim]) continue;
    // The scrim itself can still be tapped.
    if (dynamic_cast<const ModalBarrier*>(&child->view())) return false;
    bool inDrawer = false;
    // Slots are matched by view address: did the element come up through either drawer?
    for (auto slot : {ScaffoldLayout::drawer, ScaffoldLayout::endDrawer})
      if (slot < layout->slots.size() && layout->slots[slot] && layout->slots[slot].get() == &child->view()) inDrawer = true;
    return !inDrawer;
  }
  return false;
}

}  // namespace

// `loop_` can refer to what `ownLoop_` holds because `ownLoop_` is declared, and so initialised,
// first.
ViewTester::ViewTester(ViewTesterOptions options) : ownLoop_(std::make_unique<FakeEventLoop>()), loop_(*ownLoop_), options_(options) {
  owner_ = std::make_unique<BuildOwner>(loop_);
  // Requests for frames go nowhere: a frame is drawn when pump calls drawFrame.
  owner_->setFrameRequestHandler([] {});
}

ViewTester::ViewTester(FakeEventLoop& loop, ViewTesterOptions options) : loop_(loop), options_(options) {
  owner_ = std::make_unique<BuildOwner>(loop_);
  owner_->setFrameRequestHandler([] {});
}

ViewTester::~ViewTester() {
  // The tree goes before the loop it posts to.
  owner_.reset();
  loop_.runUntilIdle();
}

void ViewTester::showRoot() {
  owner_->setRoot(MediaQuery({.size = options_.windowSize,
                              .devicePixelRatio = options_.devicePixelRatio,
                              .textScaleFactor = options_.textScaleFactor},
                             content_));
}

void ViewTester::pumpView(ViewRef view) {
  content_ = std::move(view);
  // Work already queued runs against the old content before the new one replaces it.
  loop_.runUntilIdle();
  showRoot();
  pump();
}

// Timers fire before the frame, so it shows what they changed. Tasks the frame itself posts run
// last, and what they change waits for the next pump.
void ViewTester::pump(Duration duration) {
  loop_.advance(duration);
  owner_->drawFrame();
  loop_.runUntilIdle();
}

bool ViewTester::pumpUntil(const std::function<bool()>& done, Duration realTimeout) {
  const auto drawnAndDone = [&] {
    pump();
    return done();
  };
  // A frame may ask for the next one without any task arriving to wake the wait, so frames
  // also come every few milliseconds.
  const auto deadline = SteadyClock::now() + realTimeout;
  for (auto now = SteadyClock::now(); now < deadline; now = SteadyClock::now())
    if (loop_.runUntil(drawnAndDone, std::min<Duration>(std::chrono::milliseconds(20), deadline - now))) return true;
  // One last try, so `done` is checked at least once even with a zero timeout.
  return drawnAndDone();
}

int ViewTester::pumpAndSettle(Duration step, Duration timeout) {
  int frames = 0;
  Duration waited{};
  // At least one frame is drawn. The limit counts fake time: with the defaults, 6000 frames of 100
  // ms pass before the next one fails.
  do {
    if (waited >= timeout) fail("pumpAndSettle timed out: something keeps asking for frames");
    pump(step);
    waited += step;
    ++frames;
  } while (owner_->needsFrame());
  return frames;
}

void ViewTester::fail(const std::string& message) const { throw std::runtime_error(message + "\nThe tree:\n" + dumpTree()); }

Element& ViewTester::element(const Finder& finder) const {
  auto found = all(finder);
  if (found.empty()) fail("found no element for " + finder.description());
  if (found.size() > 1) fail("found " + std::to_string(found.size()) + " elements for " + finder.description() + "; expected one");
  return *found.front();
}

void ViewTester::tap(const Finder& finder) {
  Element& target = element(finder);
  checkReachable(target, finder);
  auto act = [](Element& e) {
    auto* i = interactive(e);
    return i && i->tap();
  };
  // Upwards first: a button's label reaches the button, and a handler on an ancestor wins over one
  // inside the target. Only if no ancestor takes the tap is one looked for inside, as when the
  // finder names padding around a button.
  if (!actUpwards(target, act) && !actDownwards(target, act)) fail("nothing handles a tap on " + finder.description());
}

// Searches only upwards, unlike tap: the place given belongs to the target, not to something
// inside it.
void ViewTester::tapAt(const Finder& finder, Offset local) {
  Element& target = element(finder);
  checkReachable(target, finder);
  if (!actUpwards(target, [&](Element& e) {
        auto* i = interactive(e);
        return i && i->tapAt({local});
      }))
    fail("nothing handles a tap on " + finder.description());
}

void ViewTester::hover(const std::optional<Finder>& finder) {
  std::vector<Element*> now;
  // Collects regions innermost first. Without a finder the list stays empty, so the pointer leaves
  // every region.
  if (finder)
    for (Element* e = &element(*finder); e; e = e->parent())
      if (dynamic_cast<const MouseRegion*>(&e->view())) now.push_back(e);
  auto isIn = [](const std::vector<std::uint64_t>& ids, std::uint64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  std::vector<std::uint64_t> ids;
  for (Element* e : now) ids.push_back(e->id());
  // Left ones first, innermost first; then the entered ones, outermost first.
  std::function<void(Element&)> leave = [&](Element& e) {
    if (auto* region = dynamic_cast<const MouseRegion*>(&e.view()); region && isIn(hovered_, e.id()) && !isIn(ids, e.id()))
      region->exit();
  };
  // Moving between two sibling regions calls exit on one and enter on the other, and nothing on a
  // region around both. Ids are looked up afresh, offstage included, so a region now under another
  // page still hears the exit, while one that is gone is skipped.
  for (std::uint64_t id : hovered_)
    if (!isIn(ids, id))
      for (Element* e : all(find::byType<MouseRegion>().includingOffstage()))
        if (e->id() == id) leave(*e);
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (!isIn(hovered_, (*it)->id())) static_cast<const MouseRegion&>((*it)->view()).enter();
  hovered_ = std::move(ids);
}

// Called before a gesture's handler search, so an unreachable target throws without any handler
// having run.
void ViewTester::checkReachable(const Element& target, const Finder& finder) const {
  if (coveredByBarrier(target)) fail(finder.description() + " is covered by a modal barrier");
  if (coveredByDrawerScrim(target)) fail(finder.description() + " is covered by the scrim of an open drawer");
  if (pointerBlocked(target)) fail(finder.description() + " is under a pointer block");
}

void ViewTester::doubleTap(const Finder& finder) {
  Element& target = element(finder);
  checkReachable(target, finder);
  if (!actUpwards(target, [](Element& e) {
        auto* i = interactive(e);
        return i && i->doubleTap();
      }))
    fail("nothing handles a double tap on " + finder.description());
}

void ViewTester::longPress(const Finder& finder) {
  Element& target = element(finder);
  checkReachable(target, finder);
  if (!actUpwards(target, [](Element& e) {
        auto* i = interactive(e);
        return i && i->longPress();
      }))
    fail("nothing handles a long press on " + finder.description());
}

void ViewTester::enterText(const Finder& finder, std::string text) {
  Element& target = element(finder);
  const EditableText* field = nullptr;
  actDownwards(target, [&](Element& e) {
    // Overwritten on each try: the search ends at the first field, and a miss leaves it null.
    field = dynamic_cast<const EditableText*>(&e.view());
    return field != nullptr;
  });
  if (!field) fail("no text field at " + finder.description());
  if (!field->enabled || field->readOnly) fail("the text field at " + finder.description() + " does not take input");
  if (field->focusNode) field->focusNode->requestFocus();
  if (field->onUserInput) field->onUserInput(std::move(text));
}

void ViewTester::drag(const Finder& finder, Offset offset) {
  Element& target = element(finder);
  checkReachable(target, finder);
  constexpr int steps = 5;
  const Offset step{offset.dx / steps, offset.dy / steps};
  std::vector<DragDetails> updates;
  // An offset of (0, -300) becomes five updates of (0, -60), with running totals from (0, -60) to
  // (0, -300).
  for (int i = 1; i <= steps; ++i) updates.push_back({step, {step.dx * i, step.dy * i}, {}});
  const DragDetails start{{}, {}, {}};
  const DragDetails end{{}, offset, {offset.dx * 10, offset.dy * 10}};
  const bool handled = actUpwards(target, [&](Element& e) {
    // The nearest taker wins, and at one element its own drag handler comes before scrolling. A
    // scroll view uses only the part along its axis, so (30, -200) drags a vertical one by -200,
    // and it ends the search whether or not it moved.
    if (auto* i = interactive(e); i && i->drag(start, updates, end)) return true;
    if (auto* scroll = dynamic_cast<ScrollViewElement*>(&e)) {
      scroll->dragBy(scroll->scrollView().scrollDirection == Axis::vertical ? offset.dy : offset.dx);
      return true;
    }
    return false;
  });
  if (!handled) fail("nothing handles a drag on " + finder.description());
}

void ViewTester::tapBarrier() {
  // Tree order puts upper layers later, so the last barrier is the top one.
  auto barriers = all(find::byType<ModalBarrier>());
  if (barriers.empty()) fail("there is no modal barrier to tap");
  static_cast<const ModalBarrier&>(barriers.back()->view()).tapBarrier();
}

void ViewTester::chooseDropdownItem(const Finder& finder, std::size_t index) {
  Element& target = element(finder);
  const View& view = target.view();
  // Dropdowns are templates; any of them answers to `choose` through this small probe.
  bool chosen = false;
  // The cast needs the exact value type, so a dropdown of another type needs its own branch here.
  if (auto* d = dynamic_cast<const DropdownButton<std::string>*>(&view)) chosen = d->choose(index);
  else if (auto* d = dynamic_cast<const DropdownButton<int>*>(&view)) chosen = d->choose(index);
  else fail(finder.description() + " is not a DropdownButton<std::string> or DropdownButton<int>");
  if (!chosen) fail("item " + std::to_string(index) + " of " + finder.description() + " cannot be chosen");
}

void ViewTester::slide(const Finder& finder, double value) {
  auto* slider = dynamic_cast<const Slider*>(&element(finder).view());
  if (!slider) fail(finder.description() + " is not a Slider");
  slider->slideTo(value);
}

void ViewTester::pullToRefresh(const Finder& finder) {
  const RefreshIndicator* indicator = nullptr;
  actUpwards(element(finder), [&](Element& e) {
    indicator = dynamic_cast<const RefreshIndicator*>(&e.view());
    return indicator != nullptr;
  });
  if (!indicator) fail("no RefreshIndicator at " + finder.description());
  // Shared, because the callback can still run after this call has returned.
  auto done = std::make_shared<bool>(false);
  indicator->refresh().then([done] { *done = true; });
  // At most 100 pumps of 100 ms, ten seconds on the fake clock; then the call returns either way.
  for (int i = 0; i < 100 && !*done; ++i) pump(std::chrono::milliseconds(100));
}

ScrollViewElement& ViewTester::scrollable(const std::optional<Finder>& finder) const {
  Element& target = element(finder ? *finder : find::byType<ScrollView>().first());
  ScrollViewElement* found = nullptr;
  actUpwards(target, [&](Element& e) {
    found = dynamic_cast<ScrollViewElement*>(&e);
    return found != nullptr;
  });
  if (!found) actDownwards(target, [&](Element& e) {
      found = dynamic_cast<ScrollViewElement*>(&e);
      return found != nullptr;
    });
  if (!found) fail("no scrollable at " + (finder ? finder->description() : std::string("the first scroll view")));
  return *found;
}

void ViewTester::scrollToEnd(const std::optional<Finder>& finder, Duration wait, int maxRounds) {
  for (int round = 0; round < maxRounds; ++round) {
    ScrollViewElement& scroll = scrollable(finder);
    const double before = scroll.controller().position().maxScrollExtent;
    scroll.controller().jumpTo(before);
    pump(wait);
    pumpAndSettle();
    // Looked up again after settling, since a rebuild may have replaced the element.
    ScrollViewElement& after = scrollable(finder);
    const auto& metrics = after.controller().position();
    // Done when the end stayed put and was reached. If the extent grows from 1000 to 1800 after
    // the jump, another round goes to 1800.
    if (metrics.maxScrollExtent <= before && metrics.pixels >= metrics.maxScrollExtent) return;
  }
  fail("the scrollable kept growing after " + std::to_string(maxRounds) + " rounds");
}

void ViewTester::jumpToEnd(const std::optional<Finder>& finder) {
  ScrollController& controller = scrollable(finder).controller();
  controller.jumpTo(controller.position().maxScrollExtent);
  pump();
}

void ViewTester::scrollUntilVisible(const Finder& item, double delta, const std::optional<Finder>& finder, int maxSteps) {
  for (int i = 0; i < maxSteps; ++i) {
    if (exists(item)) return;
    ScrollController& controller = scrollable(finder).controller();
    const double before = controller.offset();
    controller.jumpTo(before + delta);
    pump();
    // A jump that leaves the offset where it was has reached the end, in either direction, as
    // `delta` may be negative.
    if (controller.offset() == before && !exists(item)) break;
  }
  if (!exists(item)) fail("scrolled to the end without finding " + item.description());
}

std::vector<std::string> ViewTester::visibleTexts() const { return shownTexts(root()); }

std::string ViewTester::dumpTree() const { return engine::dumpTree(root()); }

NavigatorState& ViewTester::navigator() const {
  // Parents come before children in tree order, so the first match is the outermost. Offstage ones
  // count too.
  auto found = find::byType<Navigator>().includingOffstage().evaluate(root());
  if (found.empty()) fail("there is no Navigator in the tree");
  return static_cast<NavigatorState&>(static_cast<StatefulElement*>(found.front())->state());
}

void ViewTester::pageBack() {
  if (!exists(find::byType<Navigator>())) fail("there is no Navigator on screen");
  // The result is dropped: a back action that nothing takes does not fail here, while pressKey
  // reports it.
  performKeyAction(root(), KeyAction::back);
}

bool ViewTester::pressKey(KeyAction action) { return performKeyAction(root(), action); }

// Observers are told during this call; drawing what they change takes a pump.
void ViewTester::setLifecycleState(AppLifecycleState state) { owner_->service<AppLifecycle>().set(state); }

void ViewTester::setWindowSize(Size size) {
  options_.windowSize = size;
  showRoot();
  pump();
}

}  // namespace engine
