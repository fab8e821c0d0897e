/*
 * Paints a player's current frame in a Qt widget and builds that widget for a platform view. The
 * factory turns playerId into a weak reference, and each paint locks it afresh, so a view does not
 * keep a disposed player alive.
 */
#include "host/media/video_surface.h"

#include <QPainter>

#include "engine/qt/qt_platform_view.h"
#include "host/media/hosted_player.h"
#include "host/media/player_plugins.h"

namespace host::media {

VideoSurface::VideoSurface(std::weak_ptr<HostedPlayer> player, QWidget* parent)
    : QWidget(parent), player_(std::move(player)) {
  setObjectName("videoSurface");
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (auto shown = player_.lock()) shown->attach(this);
}

void VideoSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // WA_OpaquePaintEvent tells Qt not to clear the background, so every paint has to cover the
  // whole widget itself, bars included.
  painter.fillRect(rect(), Qt::black);
  auto player = player_.lock();
  if (!player || player->frame().isNull()) return;
  const QImage& picture = player->frame();
  const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
  // Centres the fitted picture: 1920x1080 in an 800x600 widget becomes 800x450 at (0, 75).
  const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, picture);
  ++framesPainted_;
}

std::unique_ptr<engine::NativePlatformView> VideoViewFactory::create(std::int64_t, const engine::EncodableValue& args) {
  std::weak_ptr<HostedPlayer> player;
  const engine::EncodableValue* id = args.find("playerId");
  if (auto plugin = plugin_.lock(); plugin && id && id->asInt()) player = plugin->find(*id->asInt());
  return std::make_unique<engine::SimpleQtPlatformView>(new VideoSurface(player));
}

}  // namespace host::media
