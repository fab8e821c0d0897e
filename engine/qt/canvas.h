#pragma once

#include <QWidget>
#include <functional>

namespace engine {

// The widget behind most primitives: it paints what its primitive asks (a decoration, text,
// an indicator) and holds what a tap on it does. The mouse reaches it only through the input
// dispatch, which calls tapAt and doubleTap.
class Canvas : public QWidget {
 public:
  using Painter = std::function<void(QPainter&, const QRectF&)>;
  using Gesture = std::function<bool()>;

  explicit Canvas(QWidget* parent = nullptr);

  void setPainter(Painter painter);
  void setTapHandler(Gesture tap) { tap_ = std::move(tap); }
  void setDoubleTapHandler(Gesture doubleTap) { doubleTap_ = std::move(doubleTap); }
  // What a tap at `at` (widget coordinates) or a double tap here does; false: not handled.
  virtual bool tapAt(QPointF at) const;
  bool doubleTap() const { return doubleTap_ && doubleTap_(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Painter painter_;
  Gesture tap_;
  Gesture doubleTap_;
};

}  // namespace engine
