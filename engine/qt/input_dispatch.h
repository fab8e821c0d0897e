#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace engine {

class Element;
class Renderer;
struct RenderNode;
class FocusRing;

// Turns the window's mouse, wheel and key events into the engine's gestures and key actions, the
// way the view tester models them: a tap goes to the nearest handler above the pointer, a long
// press after 500 ms held still, a drag (past a small slop) to the nearest drag handler or the
// scrollable along its axis, with the release velocity; the wheel and touchpad scroll the
// scrollable under the pointer (a pager by one page); Escape, Enter, Alt+Left, Tab and the
// mouse's back button go through performKeyAction. Native inputs (fields, toggles, sliders,
// native views) keep their own mouse handling.
class InputDispatch final : public QObject {
 public:
  static constexpr int longPressMs = 500;
  static constexpr double dragSlop = 8;

  InputDispatch(QWidget& surface, Renderer& renderer, std::function<Element*()> root);
  ~InputDispatch() override;

  // After each frame: the focus ring follows the focused control.
  void afterFrame();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Sample {
    QPointF at;
    std::uint64_t time;
  };
  struct Press {
    QPointer<QWidget> widget;
    std::uint64_t node = 0;
    std::vector<Sample> samples;
    bool dragging = false;
    bool done = false;  // a long press or double tap has taken it
    // Once dragging: the element that follows the drag, or the scrollable it moves.
    std::optional<std::uint64_t> follower;
    std::optional<std::uint64_t> scrollable;
  };

  bool ours(QWidget* widget) const;
  bool keyPress(QWidget& receiver, QKeyEvent& event);
  bool mousePress(QWidget& widget, QMouseEvent& event);
  bool mouseMove(QMouseEvent& event);
  bool mouseRelease(QMouseEvent& event);
  bool doubleClick(QWidget& widget, QMouseEvent& event);
  bool wheel(QWidget& widget, QWheelEvent& event);
  // Zooms the nearest zoomable primitive around `under`; false when there is none.
  bool zoomAt(Element& under, QPointF global, double factor);
  // Enter or Space on a focused drop-down opens its menu; false when none has the focus.
  bool openFocusedDropdown();
  void longPressTimeout();
  void tapAt(QWidget* widget, QPointF global);
  void hover(QWidget& widget, bool entered);
  void fieldFocused(QWidget& edit);
  void fieldClicked(QWidget& edit);
  static bool isNativeField(QWidget& widget);
  // The native field a left click on `widget` lands in, if any.
  static QWidget* clickedField(QWidget& widget);
  bool waitsForDoubleTap(std::uint64_t node) const;
  bool longPress(std::uint64_t node);
  void startDrag(Press& press);
  void moveDrag(Press& press, QPointF delta);
  void endDrag(const Press& press);
  Element* elementOf(std::uint64_t node) const;
  RenderNode* liveNodeOf(const QWidget* widget) const;
  void syncFocus();

  QWidget& surface_;
  Renderer& renderer_;
  std::function<Element*()> root_;
  std::optional<Press> press_;
  QTimer longPressTimer_;
  QTimer tapTimer_;  // a tap held back while a double tap may follow
  QPointer<QWidget> pendingTap_;
  QPointF pendingTapAt_;
  FocusRing* ring_ = nullptr;
  bool pageTurnedInGesture_ = false;
  double pageWheel_ = 0;
};

}  // namespace engine
