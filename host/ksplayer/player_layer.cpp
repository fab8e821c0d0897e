#include "host/ksplayer/player_layer.h"

#include <QPainter>
#include <QUrl>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "host/player/loop_poster.h"
#include "host/player/qt_audio_device.h"

namespace host {

// The player's video sink: converts each frame to an image on the video thread and hands the
// newest one to the UI thread. Frames that arrive before the UI took the last one replace it,
// so a slow UI drops pictures instead of queueing them.
class FrameBridge final : public player::VideoSink {
 public:
  FrameBridge(player::Player::Poster post, std::function<void()> onFrame)
      : post_(std::move(post)), onFrame_(std::move(onFrame)) {}

  player::PixelLayout preferredLayout() const override { return player::PixelLayout::rgba; }

  void present(const player::VideoFrame& frame) override {
    if (frame.layout != player::PixelLayout::rgba || !frame.planes[0].data) return;
    QImage image(frame.planes[0].data, frame.width, frame.height, frame.planes[0].stride, QImage::Format_RGBA8888);
    std::lock_guard lock(mutex_);
    latest_ = image.copy();  // the planes are the player's only during this call
    if (notified_ || detached_) return;
    notified_ = true;
    // The task holds the bridge, never the widget: the widget may go first.
    post_([self = weakSelf_] {
      if (auto bridge = self.lock()) bridge->deliver();
    });
  }

  std::optional<QImage> take() {
    std::lock_guard lock(mutex_);
    notified_ = false;
    if (latest_.isNull()) return std::nullopt;
    return std::exchange(latest_, QImage());
  }

  void detach() {
    std::lock_guard lock(mutex_);
    detached_ = true;
  }

  std::weak_ptr<FrameBridge> weakSelf_;

 private:
  void deliver() {
    {
      std::lock_guard lock(mutex_);
      if (detached_) return;
    }
    onFrame_();
  }

  player::Player::Poster post_;
  std::function<void()> onFrame_;
  std::mutex mutex_;
  QImage latest_;
  bool notified_ = false;
  bool detached_ = false;
};

PlayerLayer::PlayerLayer(player::PlayerOptions options, QWidget* parent) : QWidget(parent) {
  setObjectName("playerLayer");
  setAttribute(Qt::WA_OpaquePaintEvent);
  auto post = player::postTo(engine::EventLoop::current());
  bridge_ = std::make_shared<FrameBridge>(post, [this] { takeFrame(); });
  bridge_->weakSelf_ = bridge_;
  player_ = std::make_unique<player::Player>(options, std::move(post),
                                             player::PlayerOutputs{.video = bridge_, .audio = player::makeSoundOutput()});
}

PlayerLayer::~PlayerLayer() {
  bridge_->detach();
  player_.reset();  // joins the video thread: no frame arrives after this
}

void PlayerLayer::takeFrame() {
  if (auto image = bridge_->take()) {
    frame_ = std::move(*image);
    ++framesShown_;
    update();
  }
}

void PlayerLayer::beginItem(const std::optional<std::string>& cover) {
  bridge_->take();  // a picture of the last item still on its way
  frame_ = QImage();
  cover_ = QImage();
  if (cover && !cover->empty()) {
    const QString address = QString::fromStdString(*cover);
    const QUrl url(address);
    cover_.load(url.isLocalFile() ? url.toLocalFile() : address);
  }
  update();
}

void PlayerLayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QImage& picture = frame_.isNull() ? cover_ : frame_;
  if (picture.isNull()) return;
  const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, picture);
}

}  // namespace host
