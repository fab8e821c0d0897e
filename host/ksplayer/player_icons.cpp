#include "host/ksplayer/player_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace host {

namespace {

constexpr int kSize = 48;

// An open circle with an arrow head at its top end, turning the way of the seek, and "10" inside.
void paintSeek(QPainter& painter, bool forward) {
  const QRectF ring(8, 8, kSize - 16, kSize - 16);
  painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  // Angles in sixteenths of a degree, counter-clockwise from three o'clock; the gap sits at the top.
  const int start = forward ? 60 * 16 : 120 * 16;
  const int span = forward ? 300 * 16 : -300 * 16;
  painter.drawArc(ring, start, span);

  const qreal tipX = forward ? kSize / 2.0 + 4 : kSize / 2.0 - 4;
  const qreal direction = forward ? 1 : -1;
  QPainterPath head;
  head.moveTo(tipX + 6 * direction, 8);
  head.lineTo(tipX - 2 * direction, 2);
  head.lineTo(tipX - 2 * direction, 14);
  head.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPath(head);

  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(14);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(ring, Qt::AlignCenter, "10");
}

void paintPlay(QPainter& painter) {
  QPainterPath triangle;
  triangle.moveTo(16, 10);
  triangle.lineTo(38, 24);
  triangle.lineTo(16, 38);
  triangle.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPath(triangle);
}

void paintPause(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(14, 10, 7, 28), 2, 2);
  painter.drawRoundedRect(QRectF(27, 10, 7, 28), 2, 2);
}

// A speaker; with sound, two arcs in front of it, muted, a cross.
void paintSpeaker(QPainter& painter, bool muted) {
  QPainterPath speaker;
  speaker.moveTo(8, 19);
  speaker.lineTo(15, 19);
  speaker.lineTo(24, 11);
  speaker.lineTo(24, 37);
  speaker.lineTo(15, 29);
  speaker.lineTo(8, 29);
  speaker.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPath(speaker);
  painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  if (muted) {
    painter.drawLine(QPointF(29, 18), QPointF(41, 30));
    painter.drawLine(QPointF(41, 18), QPointF(29, 30));
    return;
  }
  painter.drawArc(QRectF(18, 16, 12, 16), -50 * 16, 100 * 16);
  painter.drawArc(QRectF(16, 10, 22, 28), -50 * 16, 100 * 16);
}

// Four corners pointing out (enter) or in (leave).
void paintFullScreen(QPainter& painter, bool enter) {
  painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  const qreal near = 12, far = 36, arm = 8;
  for (const auto [x, y, dx, dy] : {std::array<qreal, 4>{near, near, 1, 1}, std::array<qreal, 4>{far, near, -1, 1},
                                    std::array<qreal, 4>{near, far, 1, -1}, std::array<qreal, 4>{far, far, -1, -1}}) {
    // Entering, the corner sits at the edge; leaving, it is pulled in and turned round.
    const qreal cx = enter ? x : x + dx * arm, cy = enter ? y : y + dy * arm;
    const qreal sx = enter ? dx : -dx, sy = enter ? dy : -dy;
    QPainterPath corner;
    corner.moveTo(cx + sx * arm, cy);
    corner.lineTo(cx, cy);
    corner.lineTo(cx, cy + sy * arm);
    painter.drawPath(corner);
  }
}

}  // namespace

QIcon playerIcon(PlayerIcon icon) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (icon) {
    case PlayerIcon::play: paintPlay(painter); break;
    case PlayerIcon::pause: paintPause(painter); break;
    case PlayerIcon::goBackward10: paintSeek(painter, false); break;
    case PlayerIcon::goForward10: paintSeek(painter, true); break;
    case PlayerIcon::volume: paintSpeaker(painter, false); break;
    case PlayerIcon::muted: paintSpeaker(painter, true); break;
    case PlayerIcon::enterFullScreen: paintFullScreen(painter, true); break;
    case PlayerIcon::exitFullScreen: paintFullScreen(painter, false); break;
  }
  return QIcon(pixmap);
}

}  // namespace host
