#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace host {

// The player's seek bar: the played part of the item over its whole length. A click or a drag
// moves the handle with the pointer and seeks where the button is let go; while the pointer is
// over the bar (or drags it) a small label above it shows the time under the pointer. An item
// of unknown length (a live stream) cannot be sought: the bar stays empty.
class SeekBar final : public QWidget {
 public:
  using SeekAction = std::function<void(double seconds)>;

  // The time label lives in `labelParent` (the layer above the bar), so that it can stand
  // outside the bar's own strip.
  SeekBar(QWidget* parent, QWidget* labelParent);

  void setOnSeek(SeekAction action) { onSeek_ = std::move(action); }
  // The player's time; while a drag is under way the handle stays with the pointer.
  void setTimes(double current, double duration);

  bool isDragging() const { return dragged_.has_value(); }
  // Seconds of the item under `x` (in the bar's coordinates), within the item.
  double timeAt(int x) const;
  // Where the handle stands, in seconds.
  double shownTime() const { return dragged_.value_or(current_); }
  QLabel* pointerTime() const { return pointerTime_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool seekable() const { return duration_ > 0; }
  QRect track() const;
  void showTimeAt(int x);

  QLabel* pointerTime_ = nullptr;
  SeekAction onSeek_;
  double current_ = 0;
  double duration_ = 0;
  std::optional<double> dragged_;
};

}  // namespace host
