/*
 * Hands painting, with the widget's whole rectangle, and taps to stored callbacks; with none set,
 * nothing is painted and a tap counts as not handled.
 */
#include "engine/qt/canvas.h"

#include <QPainter>

namespace engine {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::setPainter(Painter painter) {
  painter_ = std::move(painter);
  update();
}

void Canvas::paintEvent(QPaintEvent*) {
  if (!painter_) return;
  QPainter painter(this);
  painter_(painter, QRectF(rect()));
}

bool Canvas::tapAt(QPointF) const { return tap_ && tap_(); }

}  // namespace engine
