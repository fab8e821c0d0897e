#pragma once

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/widgets/decoration.h"

class QMenu;
class QScrollBar;

namespace engine {

class Element;

// The viewport of a scrollable: clips a content widget that the layout moves by the offset.
// Wheel and scroll-bar moves are reported, not applied: the engine's controller owns the offset.
class ScrollBox final : public QWidget {
 public:
  explicit ScrollBox(QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  void setVertical(bool vertical) { vertical_ = vertical; }
  // After layout: the offset, the content's length and the viewport's. A reversed list's offset
  // runs from its far end (its bar is at the bottom at offset 0, the wheel up moves it on).
  void showMetrics(double offset, double contentExtent, double viewportExtent, bool reversed = false);
  void setOnScroll(std::function<void(double offset)> onScroll) { onScroll_ = std::move(onScroll); }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content_;
  QScrollBar* bar_;
  std::function<void(double)> onScroll_;
  double offset_ = 0;
  int max_ = 0;
  bool reversed_ = false;
  bool vertical_ = true;
  bool updating_ = false;
};

// A check box that answers to a click anywhere in its square, as its tap target is on a phone,
// and, checked, fills its box in the app's active colour when it gives one.
class ToggleBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  void setActiveColor(std::optional<QColor> color);

 protected:
  bool hitButton(const QPoint& at) const override { return rect().contains(at); }
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> active_;
};

// A drop-down's menu in the app's colour with rounded corners, where it gives them (none: the
// platform's menu).
void styleDropdownMenu(QMenu& menu, const std::optional<BorderRadius>& radius, const std::optional<Color>& color);

// The picture of one network image on screen, kept with the image's widget. It asks the
// installed loader (image_loader.h) for the bytes, decodes them off the UI thread scaled down to
// fit the image's cache bounds, and keeps the last picture while a new address loads. Decoded
// pictures are shared by address and bounds.
class NetworkPicture final : public QObject {
 public:
  enum class Status { loading, ready, failed };
  using Headers = std::vector<std::pair<std::string, std::string>>;

  // The one of `widget`, made on first use; it goes with the widget.
  static NetworkPicture& of(QWidget& widget);

  // Shows `url` (a repeat of the address and bounds shown changes nothing); `changed` runs when
  // its picture arrives or fails.
  void show(const std::string& url, const Headers& headers, QSize bounds, std::function<void()> changed);
  Status status() const { return status_; }
  // What to paint: the address's picture, or the one before it while it loads.
  const QImage& picture() const { return picture_; }
  // The image's slot to show in its place: 0 (placeholder) while there is nothing to paint yet,
  // 1 (error view) when the load failed, none otherwise.
  std::optional<std::size_t> standInSlot() const;
  // True once per address shown, the first time it is asked after the picture has arrived: the
  // image's "loaded" moment.
  bool takeArrival();

 private:
  explicit NetworkPicture(QObject* parent) : QObject(parent) {}

  std::string key_;
  bool announced_ = false;
  QImage picture_;
  Status status_ = Status::loading;
  std::function<void()> changed_;
};

// The child of a network image element shown in its place (placeholder or error view), if any.
Element* networkStandIn(Element& image, QWidget* widget);

}  // namespace engine
