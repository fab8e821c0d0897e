/*
 * Paints a check box and a drop-down menu in the app's colours, runs a scroll viewport that
 * reports moves instead of applying them, and loads, caches and hands out network pictures. A
 * picture goes from NetworkPicture::show to a shared cache; on a miss the cache starts one load
 * per key, decodes the bytes on a worker and calls back everyone who waited. networkStandIn then
 * reads that state to pick the child shown instead. The cache holds no lock, so calls to it must
 * stay on one thread.
 */
#include "engine/qt/native_widgets.h"

#include <QBuffer>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <list>
#include <map>

#include "engine/core/worker_pool.h"
#include "engine/views/primitive.h"
#include "engine/widgets/content.h"
#include "engine/widgets/image_loader.h"

namespace engine {

void ToggleBox::setActiveColor(std::optional<QColor> color) {
  if (active_ == color) return;
  active_ = color;
  update();
}

void ToggleBox::paintEvent(QPaintEvent* event) {
  if (!active_ || !isChecked()) return QCheckBox::paintEvent(event);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The style says where the indicator sits, so the custom box lands where the platform would draw
  // its own.
  const QRectF box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill = *active_;
  // A disabled box keeps its hue at 38% of its alpha: an opaque colour is drawn at 0.38.
  if (!isEnabled()) fill.setAlphaF(fill.alphaF() * 0.38);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(box, 2, 2);
  // The tick, white on the fill.
  QPainterPath tick;
  // The tick's points are fractions of the box, so it scales with the style: in a 20-pixel box it
  // starts 4.4 from the left and 10.4 from the top.
  tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
  tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
  tick.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.30);
  p.setPen(QPen(Qt::white, std::max(1.5, box.width() / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tick);
}

void styleDropdownMenu(QMenu& menu, const std::optional<BorderRadius>& radius, const std::optional<Color>& color) {
  if (!radius && !color) return;
  const QColor fill = color ? QColor::fromRgba(color->argb) : menu.palette().color(QPalette::Window);
  // The top left radius serves for all four corners of the menu.
  const double r = radius ? radius->topLeft : 0;
  // Corners outside the rounding stay see-through: the window has no frame of its own.
  menu.setWindowFlags(menu.windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
  menu.setAttribute(Qt::WA_TranslucentBackground);
  const QString rgba = QStringLiteral("rgba(%1, %2, %3, %4)").arg(fill.red()).arg(fill.green()).arg(fill.blue()).arg(fill.alpha());
  menu.setStyleSheet(QStringLiteral("QMenu { background-color: %1; border: none; border-radius: %2px; padding: %3px 0; }"
                                    "QMenu::item { padding: 8px 24px; background: transparent; }"
                                    "QMenu::item:selected { background-color: rgba(0, 0, 0, 20); }")
                         .arg(rgba)
                         .arg(r)
                         .arg(static_cast<int>(r / 2)));
}

ScrollBox::ScrollBox(QWidget* parent) : QWidget(parent), content_(new QWidget(this)), bar_(new QScrollBar(Qt::Vertical, this)) {
  bar_->hide();
  // A thin rounded thumb over the content, as the app's pages show it: no track, no arrow buttons.
  bar_->setStyleSheet(QStringLiteral(
      "QScrollBar { background: transparent; border: none; margin: 0; }"
      "QScrollBar:vertical { width: 8px; } QScrollBar:horizontal { height: 8px; }"
      "QScrollBar::handle { background: rgba(0, 0, 0, 90); border-radius: 3px; margin: 1px; }"
      "QScrollBar::handle:vertical { min-height: 32px; } QScrollBar::handle:horizontal { min-width: 32px; }"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
  QObject::connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
    // A reversed list counts from the far end: with max_ 600, a bar at 600 reports offset 0 and a
    // bar at 450 reports 150.
    if (!updating_ && onScroll_) onScroll_(reversed_ ? max_ - value : value);
  });
}

void ScrollBox::showMetrics(double offset, double contentExtent, double viewportExtent, bool reversed) {
  offset_ = offset;
  reversed_ = reversed;
  // setRange and setValue can emit valueChanged; the flag keeps these engine-made changes from
  // being reported back as scrolling by the user.
  updating_ = true;
  bar_->setOrientation(vertical_ ? Qt::Vertical : Qt::Horizontal);
  const int max = static_cast<int>(std::max(0.0, contentExtent - viewportExtent));
  max_ = max;
  bar_->setRange(0, max);
  bar_->setPageStep(static_cast<int>(viewportExtent));
  bar_->setValue(static_cast<int>(reversed ? max - offset : offset));
  // As on the phone's desktop builds: a bar beside lists that scroll down, none under sideways
  // rows or pages (the wheel still moves them).
  bar_->setVisible(vertical_ && max > 0);
  bar_->raise();
  updating_ = false;
  // The orientation may have changed, so the bar is placed again; the handler never reads its
  // event, which makes null acceptable.
  resizeEvent(nullptr);
}

void ScrollBox::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // One wheel notch is 120 units. A sideways box takes the horizontal delta, or the vertical one
  // when that is zero, so a plain wheel moves it too.
  const double steps = (vertical_ ? delta.y() : (delta.x() ? delta.x() : delta.y())) / 120.0;
  if (steps == 0 || !onScroll_) return event->ignore();
  // Each notch moves 48 pixels: one notch down gives steps of -1 and so offset_ + 48, or offset_ -
  // 48 when reversed. The result is not clamped here, so the receiver must expect values beyond
  // either end.
  onScroll_(offset_ + (reversed_ ? steps : -steps) * 48);
  event->accept();
}

void ScrollBox::resizeEvent(QResizeEvent*) {
  const int thickness = 8;
  if (vertical_) bar_->setGeometry(width() - thickness, 0, thickness, height());
  else bar_->setGeometry(0, height() - thickness, width(), thickness);
}

namespace {

// Decoded pictures by address and bounds, least recently used dropped past a memory budget, and
// the loads under way with whoever waits for them.
class DecodedPictures {
 public:
  using Done = std::function<void(const QImage*)>;

  static DecodedPictures& shared() {
    static DecodedPictures pictures;
    return pictures;
  }

  const QImage* find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // splice moves the node to the front without invalidating iterators, so index_ stays correct.
    // The returned pointer holds until the entry is replaced or dropped.
    used_.splice(used_.begin(), used_, it->second);
    return &it->second->second;
  }

  void request(const std::string& key, const std::string& url, const NetworkPicture::Headers& headers, QSize bounds, Done done) {
    auto& waiters = loading_[key];
    waiters.push_back(std::move(done));
    // A load for this key is already under way; its finish will call this waiter as well.
    if (waiters.size() > 1) return;
    const NetworkImageLoader& loader = networkImageLoader();
    // Without a loader the waiters are told of the failure at once, before request returns.
    if (!loader) return finish(key, nullptr);
    decode(loader(url, headers), bounds).then([this, key](QImage image) { finish(key, image.isNull() ? nullptr : &image); },
                                              [this, key](std::exception_ptr) { finish(key, nullptr); });
  }

 private:
  static constexpr qsizetype kBudget = 96 << 20;

  static Future<QImage> decode(Future<std::string> loading, QSize bounds) {
    std::string bytes = co_await std::move(loading);
    auto decoding = runOnWorker([bytes = std::move(bytes), bounds] {
      // fromRawData does not copy, so the bytes must outlive the reader; the closure owns them for
      // that long.
      QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
      QBuffer buffer(&data);
      QImageReader reader(&buffer);
      // Decoding at the smaller size keeps big photographs from passing through memory whole.
      const QSize size = reader.size();
      // Pictures are only ever scaled down: 4000x3000 within 400x400 is read as 400x300, while a
      // smaller one, or one with invalid bounds, keeps its size.
      if (bounds.isValid() && size.isValid() && (size.width() > bounds.width() || size.height() > bounds.height()))
        reader.setScaledSize(size.scaled(bounds, Qt::KeepAspectRatio));
      return reader.read();
    });
    co_return co_await std::move(decoding);
  }

  void finish(const std::string& key, const QImage* image) {
    if (image) store(key, *image);
    // The waiters are taken out and the key erased before the callbacks run, so a callback that
    // asks for the same key starts a new load instead of changing the list being walked.
    auto waiters = std::move(loading_[key]);
    loading_.erase(key);
    const QImage* kept = image ? find(key) : nullptr;
    for (auto& done : waiters) done(kept);
  }

  void store(const std::string& key, const QImage& image) {
    // An entry being replaced is first taken off the byte count, or its size would be counted
    // twice.
    if (auto it = index_.find(key); it != index_.end()) {
      bytes_ -= it->second->second.sizeInBytes();
      used_.erase(it->second);
      index_.erase(it);
    }
    used_.emplace_front(key, image);
    index_[key] = used_.begin();
    bytes_ += image.sizeInBytes();
    // The newest picture stays even when it alone exceeds the budget; finish relies on this to
    // find what it has just stored.
    while (bytes_ > kBudget && used_.size() > 1) {
      bytes_ -= used_.back().second.sizeInBytes();
      // The key is read from the list's last node, so the index entry must go before the node
      // does.
      index_.erase(used_.back().first);
      used_.pop_back();
    }
  }

  std::list<std::pair<std::string, QImage>> used_;
  std::map<std::string, std::list<std::pair<std::string, QImage>>::iterator> index_;
  std::map<std::string, std::vector<Done>> loading_;
  qsizetype bytes_ = 0;
};

}  // namespace

NetworkPicture& NetworkPicture::of(QWidget& widget) {
  if (auto* found = widget.findChild<NetworkPicture*>(QString(), Qt::FindDirectChildrenOnly)) return *found;
  return *new NetworkPicture(&widget);
}

void NetworkPicture::show(const std::string& url, const Headers& headers, QSize bounds, std::function<void()> changed) {
  // The callback is replaced even when the key is unchanged, so the latest caller's one runs.
  changed_ = std::move(changed);
  std::string key = url + "@" + std::to_string(bounds.width()) + "x" + std::to_string(bounds.height());
  if (key == key_) return;
  key_ = std::move(key);
  announced_ = false;
  auto& pictures = DecodedPictures::shared();
  // On a cache hit the picture is ready on return and the callback does not run. takeArrival still
  // reports it once, as announced_ was reset above.
  if (const QImage* known = pictures.find(key_)) {
    // QImage shares its pixels between copies, so this picture survives its removal from the
    // cache.
    picture_ = *known;
    status_ = Status::ready;
    return;
  }
  status_ = Status::loading;
  // The load may outlast this object or its interest in the address. If B is shown while A loads,
  // A's result is ignored here but stays cached for later.
  pictures.request(key_, url, headers, bounds, [self = QPointer<NetworkPicture>(this), key = key_](const QImage* image) {
    if (!self || self->key_ != key) return;
    self->status_ = image ? Status::ready : Status::failed;
    // A failure also clears the previous picture, so an old image is not left standing for the new
    // address.
    self->picture_ = image ? *image : QImage();
    if (self->changed_) self->changed_();
  });
}

bool NetworkPicture::takeArrival() {
  if (status_ != Status::ready || announced_) return false;
  announced_ = true;
  return true;
}

std::optional<std::size_t> NetworkPicture::standInSlot() const {
  // Failure is tested first because a failed load leaves the picture null too, which would
  // otherwise select the placeholder.
  if (status_ == Status::failed) return 1;
  if (picture_.isNull()) return 0;
  return std::nullopt;
}

Element* networkStandIn(Element& image, QWidget* widget) {
  auto* view = dynamic_cast<const Image*>(&image.view());
  auto* element = dynamic_cast<PrimitiveElement*>(&image);
  if (!view || view->source != ImageSource::network || !element || !widget) return nullptr;
  auto* picture = widget->findChild<NetworkPicture*>(QString(), Qt::FindDirectChildrenOnly);
  const auto slot = picture ? picture->standInSlot() : std::nullopt;
  if (!slot || *slot >= element->slots().size()) return nullptr;
  return element->slots()[*slot].get();
}

}  // namespace engine
