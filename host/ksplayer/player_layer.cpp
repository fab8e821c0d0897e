#include "host/ksplayer/player_layer.h"

#include <QPainter>
#include <QUrl>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "host/ksplayer/frame_bridge.h"
#include "host/player/loop_poster.h"
#include "host/player/qt_audio_device.h"

namespace host {

PlayerLayer::PlayerLayer(player::PlayerOptions options, QWidget* parent) : QWidget(parent) {
  setObjectName("playerLayer");
  // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  auto post = player::postTo(engine::EventLoop::current());
  bridge_ = std::make_shared<FrameBridge>(post, [this] { takeFrame(); });
  // Must be set before the player can present a frame: the bridge's posted task locks this
  // pointer, and an empty one would mean no frame is ever delivered.
  bridge_->weakSelf_ = bridge_;
  player_ = std::make_unique<player::Player>(options, std::move(post),
                                             player::PlayerOutputs{.video = bridge_, .audio = player::makeSoundOutput()});
}

PlayerLayer::~PlayerLayer() {
  // Detaching comes first: a delivery task may already be posted, and its callback uses this
  // layer.
  bridge_->detach();
  player_.reset();  // joins the video thread: no frame arrives after this
}

void PlayerLayer::takeFrame() {
  // Empty when beginItem has already taken the picture this task was posted for.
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
    // QImage loads from a path, so a file: address is converted first. A failed load leaves the
    // cover null, which paints black.
    cover_.load(url.isLocalFile() ? url.toLocalFile() : address);
  }
  update();
}

void PlayerLayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QImage& picture = frame_.isNull() ? cover_ : frame_;
  if (picture.isNull()) return;
  // A 1920x1080 picture in an 800x600 layer becomes 800x450 and starts at y = 75, leaving equal
  // black bands above and below.
  const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, picture);
}

}  // namespace host
