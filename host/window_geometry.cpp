/*
 * Works out where the window opens and keeps its last place in an INI file. opening() takes the
 * saved rectangle, if there is one, and trims and shifts it into the screen's available area, or
 * falls back to first(). Both limit the size through room() and minimumFor(), so one allowance for
 * the frame governs every size.
 */
#include "host/window_geometry.h"

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace host {

namespace {
constexpr const char* kGeometryKey = "window/geometry";

// What the window's content may take of the screen's available area, past the frame.
QSize room(const QRect& available) {
  // A 1920x1080 area leaves 1904x1032: 48 / 3 = 16 off the width and 48 off the height. The floor
  // of 1 keeps the size positive on a tiny area.
  return {std::max(1, available.width() - WindowGeometry::frameAllowance / 3), std::max(1, available.height() - WindowGeometry::frameAllowance)};
}
}  // namespace

QSize WindowGeometry::minimumFor(const QRect& available) {
  return minimumSize.boundedTo(room(available));
}

QRect WindowGeometry::first(const QRect& available) {
  // On a 1366x768 area the room is 1350x720, so the phone size 420x860 becomes 420x720.
  const QSize size = phoneSize.boundedTo(room(available)).expandedTo(minimumFor(available));
  QRect place(QPoint(0, 0), size);
  place.moveCenter(available.center());
  return place;
}

QRect WindowGeometry::opening(const QRect& available, const std::optional<QRect>& saved) {
  if (!saved || saved->isEmpty()) return first(available);
  // A place whose top strip (the title bar) is off the screen cannot be grabbed: start afresh.
  const QRect titleStrip(saved->left(), saved->top(), saved->width(), std::min(saved->height(), 32));
  if (!available.intersects(titleStrip)) return first(available);
  QRect place(saved->topLeft(), saved->size().boundedTo(room(available)).expandedTo(minimumFor(available)));
  // Left plus width is used because QRect::right() is one less. A 420 wide window saved at left
  // 1700 on a 1920 wide area starting at 0 moves to 1500.
  const int lastLeft = available.left() + available.width() - place.width(), lastTop = available.top() + available.height() - place.height();
  place.moveLeft(std::clamp(place.left(), available.left(), std::max(available.left(), lastLeft)));
  place.moveTop(std::clamp(place.top(), available.top(), std::max(available.top(), lastTop)));
  return place;
}

WindowPlaceStore::WindowPlaceStore()
    : file_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/brightfen/window.ini") {}

std::optional<QRect> WindowPlaceStore::load() const {
  const QSettings settings(file_, QSettings::IniFormat);
  const QRect saved = settings.value(kGeometryKey).toRect();
  // A missing or unreadable entry converts to a null rectangle, which is not valid.
  if (!saved.isValid()) return std::nullopt;
  return saved;
}

void WindowPlaceStore::save(const QRect& geometry) const {
  QSettings settings(file_, QSettings::IniFormat);
  settings.setValue(kGeometryKey, geometry);
  settings.sync();
}

}  // namespace host
