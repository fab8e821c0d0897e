#include "engine/qt/canvas.h"

#include <QMouseEvent>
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

void Canvas::mousePressEvent(QMouseEvent* event) {
  if (tap_ || doubleTap_) event->accept();
  else event->ignore();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  if (tap_ && rect().contains(event->position().toPoint()) && tap_()) event->accept();
  else event->ignore();
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (doubleTap_ && doubleTap_()) event->accept();
  else if (tap_) mousePressEvent(event);
  else event->ignore();
}

}  // namespace engine
