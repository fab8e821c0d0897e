#include "engine/qt/native_widgets.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace engine {

ScrollBox::ScrollBox(QWidget* parent) : QWidget(parent), content_(new QWidget(this)), bar_(new QScrollBar(Qt::Vertical, this)) {
  bar_->hide();
  QObject::connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!updating_ && onScroll_) onScroll_(value);
  });
}

void ScrollBox::showMetrics(double offset, double contentExtent, double viewportExtent) {
  offset_ = offset;
  updating_ = true;
  bar_->setOrientation(vertical_ ? Qt::Vertical : Qt::Horizontal);
  const int max = static_cast<int>(std::max(0.0, contentExtent - viewportExtent));
  bar_->setRange(0, max);
  bar_->setPageStep(static_cast<int>(viewportExtent));
  bar_->setValue(static_cast<int>(offset));
  bar_->setVisible(max > 0);
  bar_->raise();
  updating_ = false;
  resizeEvent(nullptr);
}

void ScrollBox::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const double steps = (vertical_ ? delta.y() : (delta.x() ? delta.x() : delta.y())) / 120.0;
  if (steps == 0 || !onScroll_) return event->ignore();
  onScroll_(offset_ - steps * 48);
  event->accept();
}

void ScrollBox::resizeEvent(QResizeEvent*) {
  const int thickness = 8;
  if (vertical_) bar_->setGeometry(width() - thickness, 0, thickness, height());
  else bar_->setGeometry(0, height() - thickness, width(), thickness);
}

}  // namespace engine
