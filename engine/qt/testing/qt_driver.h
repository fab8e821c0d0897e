#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/testing/finder.h"

class QWidget;
class QWindow;

namespace engine {

class ViewController;

namespace testing {

// Drives a view controller's real (offscreen) window the way the view tester drives the tree
// headless: elements are found by finders, and gestures are real Qt mouse and key events sent
// through the window at the place where the found element is drawn. Time is the real event
// loop's: pumpUntil waits on it, up to a limit, for a condition.
class QtDriver {
 public:
  using Milliseconds = std::chrono::milliseconds;
  static constexpr Milliseconds defaultLimit{10000};

  // The controller's window must be shown.
  explicit QtDriver(ViewController& controller);

  ViewController& controller() const { return controller_; }
  Element* root() const;

  std::vector<Element*> all(const Finder& finder) const { return finder.evaluate(root()); }
  bool exists(const Finder& finder) const { return !all(finder).empty(); }
  // The one element `finder` finds; throws (with the tree) for none or several.
  Element& element(const Finder& finder) const;
  // Where the element is drawn, in the window's coordinates (empty when it has no widget).
  QRect rectOf(const Finder& finder) const;
  QRect rectOf(const Element& element) const;

  // Press and release at the element's centre; throws when something else is drawn on top there.
  void tap(const Finder& finder);
  void tapAt(QPoint inWindow);
  void doubleTap(const Finder& finder);
  // Held still past the long-press time (the events carry the time; nothing waits).
  void longPress(const Finder& finder);
  // A press at the element's centre moved by `by` in `steps` over `duration`, then released.
  void drag(const Finder& finder, QPoint by, Milliseconds duration = Milliseconds(200), int steps = 8);
  void dragAt(QPoint from, QPoint by, Milliseconds duration = Milliseconds(200), int steps = 8);
  // Moves the mouse pointer (no button held) over the element's centre.
  void hover(const Finder& finder);
  // Wheel turns at the element's centre: notches of 120 (angle) or touchpad pixels.
  void wheel(const Finder& finder, QPoint angleDelta, QPoint pixelDelta = {});
  // Clicks the field at or below `finder` and types `text` over what it held.
  void enterText(const Finder& finder, const std::string& text);
  // A key press and release on the window (to whatever has the focus).
  void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // A click of a mouse button other than the left one (the back button) at the window's centre.
  void clickButton(Qt::MouseButton button);

  // Runs the event loop (frames, timers, transfers) until `done` holds or `limit` passes.
  bool pumpUntil(const std::function<bool()>& done, Milliseconds limit = defaultLimit);
  // Runs what is ready now and draws a pending frame.
  void pump();
  // Pumps until `finder` finds something on screen, in a route that has finished coming in (a
  // page still sliding or fading in is not yet where a student would click it); false after the
  // limit.
  bool waitFor(const Finder& finder, Milliseconds limit = defaultLimit);
  bool waitUntilGone(const Finder& finder, Milliseconds limit = defaultLimit);

  QImage grab() const;
  std::string dumpTree() const;

 private:
  QWindow& window() const;
  QWidget& top() const;
  QPoint centreOf(const Finder& finder) const;
  // Whether `element` is drawn and no route around it is still coming in or going out.
  bool atRest(const Element& element) const;
  // Pumps until the found element is at rest; gestures aim at it then, scrolled into view.
  void settle(const Finder& finder);
  QPoint aimAt(const Finder& finder);
  // Turns the wheel over the scrollable around the element until it is wholly in the window.
  void reveal(const Finder& finder);
  [[noreturn]] void fail(const std::string& message) const;

  ViewController& controller_;
};

}  // namespace testing
}  // namespace engine
