#pragma once

#include <QWidget>
#include <functional>

namespace engine {

// The widget behind most primitives: it paints what its primitive asks (a decoration, text,
// an indicator) and passes taps to it. Without a tap handler the mouse goes to the parent.
class Canvas : public QWidget {
 public:
  using Painter = std::function<void(QPainter&, const QRectF&)>;
  using Gesture = std::function<bool()>;

  explicit Canvas(QWidget* parent = nullptr);

  void setPainter(Painter painter);
  void setTapHandler(Gesture tap) { tap_ = std::move(tap); }
  void setDoubleTapHandler(Gesture doubleTap) { doubleTap_ = std::move(doubleTap); }
  // What a tap or double tap here does (the input dispatch calls these); false: not handled.
  bool tap() const { return tap_ && tap_(); }
  bool doubleTap() const { return doubleTap_ && doubleTap_(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  Painter painter_;
  Gesture tap_;
  Gesture doubleTap_;
};

}  // namespace engine
