/*
 * Sends synthetic Qt mouse, wheel and key events to a view controller's window and reads back what
 * is drawn. A finder resolves to an element, the element to its drawn rectangle, and the event
 * goes to a point in that rectangle, in the top widget's coordinates. Gestures aimed by finder
 * first wait for the target to stop moving. Event-sending methods end by pumping, so the next call
 * sees the tree the event led to. A pump may rebuild the tree, so finders are evaluated again
 * after it. Failures throw with a dump of the tree.
 */
#include "engine/qt/testing/qt_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

#include "engine/qt/drawn_place.h"
#include "engine/qt/multiline_field.h"
#include "engine/qt/renderer.h"
#include "engine/qt/view_controller.h"
#include "engine/views/build_owner.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_field.h"

namespace engine::testing {


QtDriver::QtDriver(ViewController& controller) : controller_(controller) {
  // Offscreen windows are never activated by a window manager; key events and focus need it.
  QApplication::setActiveWindow(&top());
  // Delivers the activation and draws a frame if one is pending, so that finders have an
  // up-to-date tree before the first gesture.
  pump();
}

Element* QtDriver::root() const { return controller_.owner().root(); }

QWidget& QtDriver::top() const { return *controller_.window(); }

// The mouse helpers get the native window rather than a widget, so Qt itself picks the widget
// under the point, as it does for real input.
QWindow& QtDriver::window() const {
  QWindow* handle = top().windowHandle();
  if (!handle) fail("the window is not shown");
  return *handle;
}

void QtDriver::fail(const std::string& message) const { throw std::runtime_error(message + "\nThe tree:\n" + dumpTree()); }

std::string QtDriver::dumpTree() const { return engine::dumpTree(root()); }

Element& QtDriver::element(const Finder& finder) const {
  auto found = all(finder);
  if (found.empty()) fail("found no element for " + finder.description());
  if (found.size() > 1) fail("found " + std::to_string(found.size()) + " elements for " + finder.description() + "; expected one");
  return *found.front();
}

QRect QtDriver::rectOf(const Element& element) const { return drawnRect(controller_.renderer(), element, top()); }

QRect QtDriver::rectOf(const Finder& finder) const { return rectOf(element(finder)); }

// Clips to the window first, so a half-visible element is aimed at in its visible part. Drawn from
// y 560 to 659 in a window 600 high, it keeps 560 to 599 and the centre is at y 579.
QPoint QtDriver::centreOf(const Finder& finder) const {
  const QRect drawn = rectOf(finder), rect = drawn.intersected(top().rect());
  if (rect.isEmpty())
    fail(finder.description() + " is not drawn inside the window (drawn at " + std::to_string(drawn.x()) + "," + std::to_string(drawn.y()) +
         ", " + std::to_string(drawn.width()) + "x" + std::to_string(drawn.height()) + ")");
  return rect.center();
}

bool QtDriver::atRest(const Element& element) const { return drawnAtRest(controller_.renderer(), element); }

// Does not wait for the element to appear: element() throws on the first check if nothing, or more
// than one thing, matches. Use waitFor first where it may come later.
void QtDriver::settle(const Finder& finder) {
  // A student waits for what they mean to touch to stop moving.
  pumpUntil([&] { return atRest(element(finder)); });
}

// The order matters: reveal judges by drawn rectangles, which mean little while a route still
// moves, and the centre is taken last because scrolling moves the target.
QPoint QtDriver::aimAt(const Finder& finder) {
  settle(finder);
  reveal(finder);
  return centreOf(finder);
}

// Scrolls one notch per turn and measures again, considering just the nearest scroll view around
// the target. The 200 turns bound the loop for a target larger than the viewport, which can never
// be wholly inside it.
void QtDriver::reveal(const Finder& finder) {
  for (int turn = 0; turn < 200; ++turn) {
    Element& target = element(finder);
    const QRect rect = rectOf(target);
    const ScrollViewElement* scroll = nullptr;
    for (Element* e = target.parent(); e && !scroll; e = e->parent()) scroll = dynamic_cast<ScrollViewElement*>(e);
    if (!scroll) return;
    // The part of the scroll view outside the window cannot be seen or hit, so it does not count
    // as viewport.
    const QRect viewport = rectOf(*scroll).intersected(top().rect());
    if (viewport.contains(rect) || viewport.isEmpty()) return;
    const bool vertical = scroll->scrollView().scrollDirection == Axis::vertical;
    // A positive wheel delta scrolls back towards the start. A target whose top is at -30 in a
    // viewport starting at 0 lies before it and gets +120.
    const bool before = vertical ? rect.top() < viewport.top() : rect.left() < viewport.left();
    const double offset = scroll->controller().offset();
    // One notch towards the element, over the middle of the scrollable.
    const QPoint notch = vertical ? QPoint(0, before ? 120 : -120) : QPoint(before ? 120 : -120, 0);
    QWidget* hit = top().childAt(viewport.center());
    if (!hit) return;
    QWheelEvent event(hit->mapFrom(&top(), viewport.center()), top().mapToGlobal(viewport.center()), QPoint(), notch, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(hit, &event);
    pump();
    if (scroll->controller().offset() == offset) return;  // at its end
  }
}

void QtDriver::tap(const Finder& finder) {
  const QPoint at = aimAt(finder);
  // Like a finger, the tap lands on whatever is drawn on top there.
  const std::vector<QWidget*> own = drawnWidgets(controller_.renderer(), element(finder));
  QWidget* hit = top().childAt(at);
  bool reaches = false;
  // The widget hit may be a native child inside one of the element's own widgets, which still
  // counts as reaching the element.
  for (QWidget* w : own) reaches = reaches || w == hit || w->isAncestorOf(hit);
  if (!reaches) {
    RenderNode* cover = controller_.renderer().nodeOf(hit);
    fail(finder.description() + " is covered by " + (cover && cover->seen && cover->element ? cover->element->view().typeName() : std::string("a native widget")));
  }
  tapAt(at);
}

void QtDriver::tapAt(QPoint inWindow) {
  QTest::mouseClick(&window(), Qt::LeftButton, Qt::NoModifier, inWindow);
  pump();
}

void QtDriver::doubleTap(const Finder& finder) {
  QTest::mouseDClick(&window(), Qt::LeftButton, Qt::NoModifier, aimAt(finder));
  pump();
}

void QtDriver::longPress(const Finder& finder) {
  const QPoint at = aimAt(finder);
  QTest::mousePress(&window(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(&window(), Qt::LeftButton, Qt::NoModifier, at, 700);
  pump();
}

void QtDriver::drag(const Finder& finder, QPoint by, Milliseconds duration, int steps) {
  dragAt(aimAt(finder), by, duration, steps);
}

// For a move of 80 pixels in 8 steps over 200 ms, each step is 10 pixels and 25 ms. Multiplying by
// i before dividing makes the last move land exactly on the end point, whatever the rounding in
// between. At least one step keeps the divisions defined.
void QtDriver::dragAt(QPoint from, QPoint by, Milliseconds duration, int steps) {
  steps = std::max(1, steps);
  const int stepMs = std::max(1, static_cast<int>(duration.count() / steps));
  QTest::mousePress(&window(), Qt::LeftButton, Qt::NoModifier, from);
  for (int i = 1; i <= steps; ++i) QTest::mouseMove(&window(), from + by * i / steps, stepMs);
  QTest::mouseRelease(&window(), Qt::LeftButton, Qt::NoModifier, from + by, 1);
  pump();
}

void QtDriver::hover(const Finder& finder) {
  QTest::mouseMove(&window(), aimAt(finder));
  pump();
}

// Does not call reveal, which would itself scroll. An element outside the window therefore fails
// in centreOf.
void QtDriver::wheel(const Finder& finder, QPoint angleDelta, QPoint pixelDelta) {
  settle(finder);
  const QPoint at = centreOf(finder);
  QWidget* hit = top().childAt(at);
  if (!hit) hit = &top();
  const QPointF local = hit->mapFrom(&top(), at);
  QWheelEvent event(local, top().mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier,
                    pixelDelta.isNull() ? Qt::NoScrollPhase : Qt::ScrollUpdate, false);
  QCoreApplication::sendEvent(hit, &event);
  pump();
}

// Settling and revealing both pump, so the field is looked for only after them. The search goes
// depth first and takes the first editable text, which may be the found element itself.
void QtDriver::enterText(const Finder& finder, const std::string& text) {
  const EditableText* field = nullptr;
  Element* fieldElement = nullptr;
  std::function<void(Element&)> look = [&](Element& e) {
    if (fieldElement) return;
    if ((field = dynamic_cast<const EditableText*>(&e.view()))) return void(fieldElement = &e);
    e.visitShownChildren(look);
  };
  settle(finder);
  reveal(finder);
  look(element(finder));
  if (!fieldElement) fail("no text field at " + finder.description());
  RenderNode* node = controller_.renderer().node(*fieldElement);
  // The render node holds either a single-line field or a multi-line area; the checks below treat
  // them alike.
  QWidget* edit = !node ? nullptr : node->field ? static_cast<QWidget*>(node->field) : node->area;
  if (!edit || !edit->isVisible()) fail("the text field at " + finder.description() + " is not on screen");
  const bool readOnly = node->field ? node->field->isReadOnly() : node->area->isReadOnly();
  if (!edit->isEnabled() || readOnly) fail("the text field at " + finder.description() + " does not take input");
  // A click where the field is drawn (whatever is on top there hands it the focus).
  tapAt(rectOf(*fieldElement).intersected(QRect(edit->mapTo(&top(), QPoint(0, 0)), edit->size())).center());
  if (!pumpUntil([&] { return edit->hasFocus(); }, Milliseconds(2000))) fail("the text field at " + finder.description() + " did not take the focus");
  // Selecting all and deleting empties the field through its own key handling, so an empty text
  // simply clears it.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QString::fromStdString(text));
  pump();
}

void QtDriver::pressKey(int key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(&window(), static_cast<Qt::Key>(key), modifiers);
  pump();
}

void QtDriver::clickButton(Qt::MouseButton button) {
  QTest::mouseClick(&window(), button, Qt::NoModifier, top().rect().center());
  pump();
}

// The first pass lets handlers mark the tree as changed, the frame is then drawn at once rather
// than on the controller's timer, and the second pass delivers what drawing posted. It is a single
// round, so an animation needs repeated pumps.
void QtDriver::pump() {
  QCoreApplication::processEvents();
  if (controller_.owner().needsFrame()) controller_.renderFrame();
  QCoreApplication::processEvents();
}

// The condition is tested before the limit, so it is checked at least once, even with a limit of
// zero.
bool QtDriver::pumpUntil(const std::function<bool()>& done, Milliseconds limit) {
  QElapsedTimer elapsed;
  elapsed.start();
  QTimer tick;  // wakes the wait below, so the limit is looked at even when nothing happens
  tick.start(10);
  for (;;) {
    pump();
    if (done()) return true;
    if (elapsed.elapsed() >= limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// Unlike element(), accepts several matches: one of them at rest is enough.
bool QtDriver::waitFor(const Finder& finder, Milliseconds limit) {
  return pumpUntil(
      [&] {
        const auto found = all(finder);
        return std::any_of(found.begin(), found.end(), [&](const Element* e) { return atRest(*e); });
      },
      limit);
}

bool QtDriver::waitUntilGone(const Finder& finder, Milliseconds limit) {
  return pumpUntil([&] { return !exists(finder); }, limit);
}

QImage QtDriver::grab() const { return top().grab().toImage(); }

}  // namespace engine::testing
