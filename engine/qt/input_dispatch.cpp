#include "engine/qt/input_dispatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>

#include "engine/nav/key_actions.h"
#include "engine/qt/canvas.h"
#include "engine/qt/drawn_place.h"
#include "engine/qt/multiline_field.h"
#include "engine/qt/native_widgets.h"
#include "engine/qt/renderer.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/interactive_viewer.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_field.h"

namespace engine {

// The outline around the control that has the keyboard focus (fields show their own caret).
class FocusRing final : public QWidget {
 public:
  explicit FocusRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x21, 0x96, 0xF3), 2));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
  }
};

namespace {

std::optional<KeyAction> keyActionOf(const QKeyEvent& event) {
  const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
  switch (event.key()) {
    case Qt::Key_Escape: return modifiers == Qt::NoModifier ? std::optional(KeyAction::dismiss) : std::nullopt;
    case Qt::Key_Return:
    case Qt::Key_Enter: return modifiers == Qt::NoModifier ? std::optional(KeyAction::submit) : std::nullopt;
    case Qt::Key_Space: return modifiers == Qt::NoModifier ? std::optional(KeyAction::activate) : std::nullopt;
    case Qt::Key_Back: return KeyAction::back;
    case Qt::Key_Left: return modifiers == Qt::AltModifier ? std::optional(KeyAction::back) : std::nullopt;
    case Qt::Key_Tab:
      if (modifiers == Qt::NoModifier) return KeyAction::focusNext;
      return modifiers == Qt::ShiftModifier ? std::optional(KeyAction::focusPrevious) : std::nullopt;
    case Qt::Key_Backtab: return KeyAction::focusPrevious;
    case Qt::Key_Up: return modifiers == Qt::NoModifier ? std::optional(KeyAction::moveUp) : std::nullopt;
    case Qt::Key_Down: return modifiers == Qt::NoModifier ? std::optional(KeyAction::moveDown) : std::nullopt;
    default: return std::nullopt;
  }
}

bool pointerBlocked(const Element& element) {
  for (const Element* e = &element; e; e = e->parent()) {
    if (auto* absorb = dynamic_cast<const AbsorbPointer*>(&e->view()); absorb && absorb->enabled) return true;
    if (auto* ignore = dynamic_cast<const IgnorePointer*>(&e->view()); ignore && ignore->enabled) return true;
  }
  return false;
}

Offset toOffset(QPointF p) { return {p.x(), p.y()}; }

// Whether a drag of `delta` (as ScrollViewElement::dragBy takes it) would move `scroll` at all.
bool canScrollBy(const ScrollViewElement& scroll, double delta) {
  const ScrollMetrics& at = scroll.controller().position();
  const double towardsEnd = scroll.scrollView().reverse ? delta : -delta;
  return towardsEnd > 0 ? at.pixels < at.maxScrollExtent : at.pixels > at.minScrollExtent;
}

}  // namespace

InputDispatch::InputDispatch(QWidget& surface, Renderer& renderer, std::function<Element*()> root)
    : surface_(surface), renderer_(renderer), root_(std::move(root)), ring_(new FocusRing(&surface)) {
  longPressTimer_.setSingleShot(true);
  QObject::connect(&longPressTimer_, &QTimer::timeout, this, [this] { longPressTimeout(); });
  tapTimer_.setSingleShot(true);
  QObject::connect(&tapTimer_, &QTimer::timeout, this, [this] { tapAt(std::exchange(pendingTap_, nullptr), pendingTapAt_); });
  qApp->installEventFilter(this);
}

InputDispatch::~InputDispatch() { qApp->removeEventFilter(this); }

Element* InputDispatch::elementOf(std::uint64_t node) const {
  RenderNode* n = renderer_.node(node);
  return n && n->seen ? n->element : nullptr;
}

RenderNode* InputDispatch::liveNodeOf(const QWidget* widget) const {
  // A node left out of the last frame may hold an element that is gone.
  RenderNode* n = renderer_.nodeOf(widget);
  return n && n->seen && n->element ? n : nullptr;
}

bool InputDispatch::ours(QWidget* widget) const {
  if (!widget || !surface_.isAncestorOf(widget) || widget == ring_) return false;
  if (dynamic_cast<Canvas*>(widget)) return true;
  // A scrollable's own area (between its items), not its scroll bar.
  return dynamic_cast<ScrollBox*>(widget) || dynamic_cast<ScrollBox*>(widget->parentWidget());
}

bool InputDispatch::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return widget->window() == surface_.window() && keyPress(*widget, static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress: {
      auto& mouse = static_cast<QMouseEvent&>(*event);
      if (mouse.button() == Qt::BackButton && widget->window() == surface_.window()) {
        performKeyAction(root_(), KeyAction::back);
        return true;
      }
      if (QWidget* field = clickedField(*widget); mouse.button() == Qt::LeftButton && field && surface_.isAncestorOf(field))
        QTimer::singleShot(0, this, [this, at = QPointer<QWidget>(field)] {
          if (at) fieldClicked(*at);
        });
      return ours(widget) && mousePress(*widget, mouse);
    }
    case QEvent::MouseButtonDblClick:
      return ours(widget) && doubleClick(*widget, static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove: return press_ && widget == press_->widget && mouseMove(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
      return press_ && widget == press_->widget && mouseRelease(static_cast<QMouseEvent&>(*event));
    case QEvent::Wheel: return ours(widget) && wheel(*widget, static_cast<QWheelEvent&>(*event));
    case QEvent::NativeGesture: {
      // A touchpad pinch: its value is the change of scale since the last event.
      auto& gesture = static_cast<QNativeGestureEvent&>(*event);
      RenderNode* n = ours(widget) && gesture.gestureType() == Qt::ZoomNativeGesture ? liveNodeOf(widget) : nullptr;
      // Taken, it goes no further: Qt offers a pointer event it sees unaccepted to each parent.
      const bool zoomed = n && n->element && zoomAt(*n->element, gesture.globalPosition(), 1 + gesture.value());
      if (zoomed) gesture.accept();
      return zoomed;
    }
    // These two also come while the renderer deletes widgets (the pointer or the focus moves to
    // what is left), when the tree and the widgets disagree: they are looked at once it is done.
    case QEvent::Enter:
    case QEvent::Leave:
      if (ours(widget))
        QTimer::singleShot(0, this, [this, at = QPointer<QWidget>(widget), entered = event->type() == QEvent::Enter] {
          if (at) hover(*at, entered);
        });
      return false;
    case QEvent::FocusIn:
      if (isNativeField(*widget) && surface_.isAncestorOf(widget))
        QTimer::singleShot(0, this, [this, at = QPointer<QWidget>(widget)] {
          if (at && at->hasFocus()) fieldFocused(*at);
        });
      return false;
    default: return false;
  }
}

bool InputDispatch::keyPress(QWidget& receiver, QKeyEvent& event) {
  const auto action = keyActionOf(event);
  if (!action) return false;
  // A native view (a web page, the player) keeps its own Enter, Escape and Tab; the system back
  // still leaves it.
  RenderNode* n = surface_.isAncestorOf(&receiver) ? liveNodeOf(&receiver) : nullptr;
  if (n && n->kind == NodeKind::platform && *action != KeyAction::back) return false;
  // A field types its own blanks; a field of several lines moves its caret with the arrows.
  if (*action == KeyAction::activate && isNativeField(receiver)) return false;
  if ((*action == KeyAction::moveUp || *action == KeyAction::moveDown) &&
      (dynamic_cast<MultilineField*>(&receiver) || dynamic_cast<MultilineField*>(clickedField(receiver))))
    return false;
  // A held key goes back one page, not page after page.
  if (event.isAutoRepeat() && (*action == KeyAction::back || *action == KeyAction::dismiss)) return true;
  if ((*action == KeyAction::submit || *action == KeyAction::activate) && openFocusedDropdown()) return true;
  const bool handled = performKeyAction(root_(), *action);
  if (handled && (*action == KeyAction::focusNext || *action == KeyAction::focusPrevious)) syncFocus();
  return handled;
}

bool InputDispatch::mousePress(QWidget& widget, QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  RenderNode* n = liveNodeOf(&widget);
  if (!n || !n->element || pointerBlocked(*n->element)) return false;
  press_ = Press{.widget = &widget, .node = n->id, .samples = {{event.globalPosition(), event.timestamp()}}};
  longPressTimer_.start(longPressMs);
  return true;
}

bool InputDispatch::doubleClick(QWidget& widget, QMouseEvent& event) {
  tapTimer_.stop();
  pendingTap_ = nullptr;
  for (QWidget* w = &widget; w && w != &surface_; w = w->parentWidget())
    if (auto* canvas = dynamic_cast<Canvas*>(w); canvas && canvas->doubleTap()) {
      press_ = Press{.widget = &widget, .done = true};
      return true;
    }
  return mousePress(widget, event);
}

bool InputDispatch::mouseMove(QMouseEvent& event) {
  if (!(event.buttons() & Qt::LeftButton)) return false;
  const QPointF previous = press_->samples.back().at;
  press_->samples.push_back({event.globalPosition(), event.timestamp()});
  const QPointF moved = event.globalPosition() - press_->samples.front().at;
  if (!press_->dragging && std::hypot(moved.x(), moved.y()) > dragSlop) {
    press_->dragging = true;
    longPressTimer_.stop();
    startDrag(*press_);
    moveDrag(*press_, moved);
  } else if (press_->dragging) {
    moveDrag(*press_, event.globalPosition() - previous);
  }
  return true;
}

bool InputDispatch::mouseRelease(QMouseEvent& event) {
  longPressTimer_.stop();
  Press press = std::move(*press_);
  press_.reset();
  if (press.done || !press.widget) return true;
  press.samples.push_back({event.globalPosition(), event.timestamp()});
  if (press.dragging) {
    endDrag(press);
    return true;
  }
  if (event.timestamp() - press.samples.front().time >= static_cast<std::uint64_t>(longPressMs) && longPress(press.node)) return true;
  if (!press.widget->rect().contains(press.widget->mapFromGlobal(event.globalPosition()).toPoint())) return true;
  if (waitsForDoubleTap(press.node)) {
    pendingTap_ = press.widget;
    pendingTapAt_ = event.globalPosition();
    tapTimer_.start(QApplication::doubleClickInterval());
    return true;
  }
  tapAt(press.widget, event.globalPosition());
  return true;
}

void InputDispatch::tapAt(QWidget* widget, QPointF global) {
  for (QWidget* w = widget; w && w != &surface_; w = w->parentWidget()) {
    RenderNode* n = liveNodeOf(w);
    auto* i = n && n->widget == w && n->element ? dynamic_cast<const Interactive*>(&n->element->view()) : nullptr;
    // Interactive primitives hear where they were tapped; other canvases (barriers, menus,
    // documents with links) take the tap at that place.
    if (i && !dynamic_cast<const EditableText*>(i)) {
      if (i->tapAt({toOffset(w->mapFromGlobal(global))})) return;
      continue;
    }
    if (auto* canvas = dynamic_cast<Canvas*>(w); canvas && canvas->tapAt(w->mapFromGlobal(global))) return;
  }
}

// A field's native input: one line, or several.
bool InputDispatch::isNativeField(QWidget& widget) { return qobject_cast<QLineEdit*>(&widget) || dynamic_cast<MultilineField*>(&widget); }

// A multi-line field hears its clicks on its viewport.
QWidget* InputDispatch::clickedField(QWidget& widget) {
  if (isNativeField(widget)) return &widget;
  auto* area = dynamic_cast<MultilineField*>(widget.parentWidget());
  return area && area->viewport() == &widget ? area : nullptr;
}

void InputDispatch::fieldClicked(QWidget& edit) {
  // The field hears its tap as in the tester (a field may open something when tapped).
  if (RenderNode* n = liveNodeOf(&edit); n && n->element)
    if (auto* field = dynamic_cast<const EditableText*>(&n->element->view())) field->tap();
}

void InputDispatch::fieldFocused(QWidget& edit) {
  // A click into a native field gives the engine's focus to it as well.
  if (RenderNode* n = liveNodeOf(&edit); n && n->element)
    if (auto* field = dynamic_cast<const EditableText*>(&n->element->view()); field && field->focusNode) field->focusNode->requestFocus();
}

void InputDispatch::hover(QWidget& widget, bool entered) {
  RenderNode* n = liveNodeOf(&widget);
  if (!n || n->widget != &widget || !n->element) return;
  // What can be clicked shows the pointing hand.
  if (auto* i = dynamic_cast<const Interactive*>(&n->element->view()); entered && i && !dynamic_cast<const EditableText*>(i) &&
                                                                       widget.cursor().shape() != Qt::PointingHandCursor)
    widget.setCursor(Qt::PointingHandCursor);
  if (auto* region = dynamic_cast<const MouseRegion*>(&n->element->view())) entered ? region->enter() : region->exit();
}

bool InputDispatch::waitsForDoubleTap(std::uint64_t node) const {
  for (Element* e = elementOf(node); e; e = e->parent())
    if (auto* i = dynamic_cast<const Interactive*>(&e->view()); i && i->handlesDoubleTap()) return true;
  return false;
}

void InputDispatch::longPressTimeout() {
  if (press_ && !press_->dragging && !press_->done && longPress(press_->node)) press_->done = true;
}

bool InputDispatch::longPress(std::uint64_t node) {
  for (Element* e = elementOf(node); e; e = e->parent())
    if (auto* i = dynamic_cast<const Interactive*>(&e->view()); i && i->longPress()) return true;
  return false;
}

// Who follows a drag is settled when it starts, by its direction: the nearest primitive that
// follows drags, or the nearest scrollable along that axis.
void InputDispatch::startDrag(Press& press) {
  const QPointF moved = press.samples.back().at - press.samples.front().at;
  const Axis axis = std::abs(moved.x()) > std::abs(moved.y()) ? Axis::horizontal : Axis::vertical;
  for (Element* e = elementOf(press.node); e; e = e->parent()) {
    if (auto* i = dynamic_cast<const Interactive*>(&e->view()); i && i->dragStart({})) return void(press.follower = e->id());
    if (auto* scroll = dynamic_cast<ScrollViewElement*>(e); scroll && scroll->scrollView().scrollDirection == axis)
      return void(press.scrollable = e->id());
  }
}

namespace {

// The element of `id` if it is still drawn.
Element* drawn(Renderer& renderer, const std::optional<std::uint64_t>& id) {
  RenderNode* n = id ? renderer.node(*id) : nullptr;
  return n && n->seen ? n->element : nullptr;
}

}  // namespace

void InputDispatch::moveDrag(Press& press, QPointF delta) {
  const QPointF total = press.samples.back().at - press.samples.front().at;
  if (Element* e = drawn(renderer_, press.follower))
    return dynamic_cast<const Interactive&>(e->view()).dragUpdate({toOffset(delta), toOffset(total), {}});
  // A list follows the pointer; a pager turns its page when let go.
  if (auto* scroll = dynamic_cast<ScrollViewElement*>(drawn(renderer_, press.scrollable)); scroll && !scroll->scrollView().pages())
    scroll->dragBy(scroll->scrollView().scrollDirection == Axis::vertical ? delta.y() : delta.x());
}

void InputDispatch::endDrag(const Press& press) {
  // The velocity over the last tenth of a second, as a fling is judged.
  const Sample& last = press.samples.back();
  std::size_t from = press.samples.size() - 1;
  while (from > 0 && last.time - press.samples[from - 1].time <= 100) --from;
  const double seconds = (last.time - press.samples[from].time) / 1000.0;
  const QPointF velocity = seconds > 0 ? (last.at - press.samples[from].at) / seconds : QPointF();
  const QPointF total = last.at - press.samples.front().at;
  if (Element* e = drawn(renderer_, press.follower))
    return dynamic_cast<const Interactive&>(e->view()).dragEnd({{}, toOffset(total), toOffset(velocity)});
  if (auto* scroll = dynamic_cast<ScrollViewElement*>(drawn(renderer_, press.scrollable)); scroll && scroll->scrollView().pages())
    scroll->dragBy(scroll->scrollView().scrollDirection == Axis::vertical ? total.y() : total.x());
}

bool InputDispatch::wheel(QWidget& widget, QWheelEvent& event) {
  RenderNode* n = liveNodeOf(&widget);
  if (!n || !n->element) return false;
  // Over a zoomable picture the wheel (plain or with Ctrl) zooms: a notch by a quarter.
  if (const int notches = event.angleDelta().y(); notches != 0 && zoomAt(*n->element, event.globalPosition(), std::pow(1.25, notches / 120.0)))
    return true;
  // Touchpads report pixels; a wheel notch (120) scrolls 48 pixels.
  const QPointF delta = !event.pixelDelta().isNull() ? QPointF(event.pixelDelta()) : QPointF(event.angleDelta()) * (48.0 / 120.0);
  ScrollViewElement *vertical = nullptr, *horizontal = nullptr, *innermost = nullptr;
  for (Element* e = n->element; e; e = e->parent())
    if (auto* scroll = dynamic_cast<ScrollViewElement*>(e)) {
      if (!innermost) innermost = scroll;
      auto& slot = scroll->scrollView().scrollDirection == Axis::vertical ? vertical : horizontal;
      if (!slot) slot = scroll;
    }
  // Over a sideways strip (not a pager) the plain wheel moves the strip until it reaches its end;
  // from there on it moves the page again.
  const bool overStrip = horizontal && innermost == horizontal && !horizontal->scrollView().pages();
  ScrollViewElement* target = nullptr;
  double along = 0;
  if (horizontal && std::abs(delta.x()) > std::abs(delta.y())) target = horizontal, along = delta.x();
  else if (overStrip && delta.y() != 0 && canScrollBy(*horizontal, delta.y())) target = horizontal, along = delta.y();
  else if (vertical && delta.y() != 0) target = vertical, along = delta.y();
  else if (horizontal) target = horizontal, along = delta.x() != 0 ? delta.x() : delta.y();
  if (!target || along == 0) return false;
  if (!target->scrollView().pages()) {
    target->dragBy(along);
    return true;
  }
  // A pager turns one page per notch, or per touchpad swipe however long it runs.
  if (event.phase() == Qt::ScrollBegin || event.phase() == Qt::NoScrollPhase) pageTurnedInGesture_ = false;
  if (pageTurnedInGesture_) return true;
  pageWheel_ += along;
  if (std::abs(pageWheel_) >= 48) {
    target->dragBy(pageWheel_);
    pageWheel_ = 0;
    pageTurnedInGesture_ = event.phase() != Qt::NoScrollPhase;
  }
  return true;
}

bool InputDispatch::zoomAt(Element& under, QPointF global, double factor) {
  for (Element* e = &under; e; e = e->parent())
    if (auto* zoom = dynamic_cast<const ZoomDetector*>(&e->view())) {
      const QRect box = drawnRect(renderer_, *e, surface_);
      if (box.isEmpty()) return false;
      const QPointF at = surface_.mapFromGlobal(global) - box.topLeft();
      return zoom->zoom({.factor = factor, .focalPoint = toOffset(at), .size = {double(box.width()), double(box.height())}});
    }
  return false;
}

bool InputDispatch::openFocusedDropdown() {
  Element* focused = focusedElement(root_());
  if (!focused || !(dynamic_cast<const DropdownButton<std::string>*>(&focused->view()) ||
                    dynamic_cast<const DropdownButton<int>*>(&focused->view())))
    return false;
  // Its menu opens as for a click on it.
  auto* canvas = dynamic_cast<Canvas*>(renderer_.widgetFor(*focused));
  return canvas && canvas->tapAt(QPointF(canvas->width() / 2.0, canvas->height() / 2.0));
}

void InputDispatch::syncFocus() {
  Element* focused = focusedElement(root_());
  if (focused && !dynamic_cast<const EditableText*>(&focused->view())) {
    // A control took the focus from a native field: the keys come to the window again.
    if (QWidget* now = QApplication::focusWidget(); now && surface_.isAncestorOf(now)) surface_.setFocus(Qt::TabFocusReason);
  }
  afterFrame();
}

void InputDispatch::afterFrame() {
  Element* root = root_();
  Element* focused = root ? focusedElement(root) : nullptr;
  QWidget* shown = focused && !dynamic_cast<const EditableText*>(&focused->view()) ? renderer_.widgetFor(*focused) : nullptr;
  if (!shown || !shown->isVisible()) return ring_->hide();
  QRect at(shown->mapTo(&surface_, QPoint(0, 0)), shown->size());
  // A box or a radio button has a tap area larger than what it draws: the ring goes round the
  // drawn square, clear of the label beside it.
  if (auto* toggle = qobject_cast<QAbstractButton*>(shown); toggle && (qobject_cast<QCheckBox*>(shown) || qobject_cast<QRadioButton*>(shown))) {
    QStyleOptionButton option;
    option.initFrom(toggle);
    const bool radio = qobject_cast<QRadioButton*>(shown);
    const QRect drawn = toggle->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, toggle);
    if (drawn.isValid()) at = QRect(shown->mapTo(&surface_, drawn.topLeft()), drawn.size()).adjusted(-2, -2, 2, 2);
  }
  ring_->setGeometry(at.adjusted(-2, -2, 2, 2));
  ring_->raise();
  ring_->show();
}

}  // namespace engine
