#pragma once

#include <QWidget>
#include <functional>

class QScrollBar;

namespace engine {

// The viewport of a scrollable: clips a content widget that the layout moves by the offset.
// Wheel and scroll-bar moves are reported, not applied: the engine's controller owns the offset.
class ScrollBox final : public QWidget {
 public:
  explicit ScrollBox(QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  void setVertical(bool vertical) { vertical_ = vertical; }
  // After layout: the offset, the content's length and the viewport's.
  void showMetrics(double offset, double contentExtent, double viewportExtent);
  void setOnScroll(std::function<void(double offset)> onScroll) { onScroll_ = std::move(onScroll); }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content_;
  QScrollBar* bar_;
  std::function<void(double)> onScroll_;
  double offset_ = 0;
  bool vertical_ = true;
  bool updating_ = false;
};

}  // namespace engine
