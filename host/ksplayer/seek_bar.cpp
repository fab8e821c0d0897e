/*
 * Turns pointer positions on the bar into times of the item and draws the played part with its
 * handle. A left press starts a drag by filling `dragged_`, moves update it, and the release
 * clears it and passes the final time to `onSeek_`. The player's own time comes in through
 * `setTimes` and is kept in `current_`, but painting goes through `shownTime`, which prefers the
 * dragged time. With a duration of 0 the bar paints just its empty track and starts no drag.
 */
#include "host/ksplayer/seek_bar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "host/ksplayer/clock_text.h"

namespace host {

namespace {

constexpr int kTrackHeight = 4;
constexpr int kHandleRadius = 6;
const QColor kPlayed(229, 57, 53);

}  // namespace

SeekBar::SeekBar(QWidget* parent, QWidget* labelParent) : QWidget(parent) {
  setObjectName("seekBar");
  // Without tracking, Qt sends moves only while a button is held, and hovering would show no time.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  pointerTime_ = new QLabel(labelParent);
  pointerTime_->setObjectName("seekBarTime");
  pointerTime_->setAttribute(Qt::WA_TransparentForMouseEvents);
  pointerTime_->setStyleSheet("QLabel { color: white; background: rgba(0, 0, 0, 190); border-radius: 3px; padding: 2px 6px; }");
  pointerTime_->hide();
}

QSize SeekBar::sizeHint() const { return {120, 2 * kHandleRadius + 6}; }

// The width is at least 1, so `timeAt` can divide by it even when the widget is narrower than the
// handle.
QRect SeekBar::track() const {
  // The handle's radius is kept free at both ends, so that the handle is whole at 0 and at the end.
  return {kHandleRadius, (height() - kTrackHeight) / 2, std::max(1, width() - 2 * kHandleRadius), kTrackHeight};
}

// For a bar 212 wide the track starts at 6 and is 200 wide: with a duration of 100, x = 56 gives
// 50 / 200, so 25 seconds. Positions beyond either end give 0 or the full duration.
double SeekBar::timeAt(int x) const {
  if (!seekable()) return 0;
  const QRect bar = track();
  const double fraction = std::clamp(double(x - bar.left()) / bar.width(), 0.0, 1.0);
  return fraction * duration_;
}

// Negative, infinite and NaN values become 0. If the length becomes unknown during a drag, the
// drag is dropped and the later release seeks nowhere.
void SeekBar::setTimes(double current, double duration) {
  current_ = std::isfinite(current) ? std::max(0.0, current) : 0;
  duration_ = std::isfinite(duration) ? std::max(0.0, duration) : 0;
  if (!seekable()) {
    dragged_.reset();
    pointerTime_->hide();
  }
  update();
}

void SeekBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect bar = track();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 90));
  painter.drawRoundedRect(bar, 2, 2);
  if (!seekable()) return;
  const double fraction = std::clamp(shownTime() / duration_, 0.0, 1.0);
  const int x = bar.left() + static_cast<int>(std::lround(fraction * bar.width()));
  painter.setBrush(kPlayed);
  painter.drawRoundedRect(QRect(bar.left(), bar.top(), x - bar.left(), bar.height()), 2, 2);
  painter.drawEllipse(QPoint(x, height() / 2), kHandleRadius, kHandleRadius);
}

void SeekBar::showTimeAt(int x) {
  if (!seekable()) return;
  pointerTime_->setText(QString::fromStdString(clockText(timeAt(x))));
  pointerTime_->adjustSize();
  QWidget* layer = pointerTime_->parentWidget();
  const QPoint above = mapTo(layer, QPoint(std::clamp(x, 0, width()), 0));
  // Centres the label on the pointer but keeps it inside the layer. The inner max keeps the upper
  // bound from falling below 0, which `std::clamp` does not allow.
  const int left = std::clamp(above.x() - pointerTime_->width() / 2, 0, std::max(0, layer->width() - pointerTime_->width()));
  pointerTime_->move(left, std::max(0, above.y() - pointerTime_->height() - 4));
  pointerTime_->show();
  pointerTime_->raise();
}

void SeekBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !seekable()) return QWidget::mousePressEvent(event);
  const int x = event->position().toPoint().x();
  dragged_ = timeAt(x);
  showTimeAt(x);
  update();
}

void SeekBar::mouseMoveEvent(QMouseEvent* event) {
  const int x = event->position().toPoint().x();
  if (dragged_) dragged_ = timeAt(x);
  showTimeAt(x);
  update();
}

void SeekBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragged_) return QWidget::mouseReleaseEvent(event);
  const double target = timeAt(event->position().toPoint().x());
  // The drag ends before `onSeek_` runs, so a callback that asks already sees `isDragging` as
  // false.
  dragged_.reset();
  // The handle waits at the target until the player's time catches up.
  current_ = target;
  if (!rect().contains(event->position().toPoint())) pointerTime_->hide();
  update();
  if (onSeek_) onSeek_(target);
}

void SeekBar::leaveEvent(QEvent* event) {
  if (!dragged_) pointerTime_->hide();
  QWidget::leaveEvent(event);
}

}  // namespace host
