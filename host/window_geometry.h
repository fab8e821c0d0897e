#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace host {

// The window's size and place on the desktop. Its first size is phone-shaped and fits the
// screen's available area with room for the title bar; the last size and place come back on the
// next start while they still fit a screen. The root view's phone/tablet rule then works from
// whatever size the window has.
struct WindowGeometry {
  static constexpr QSize phoneSize{420, 860};
  static constexpr QSize minimumSize{360, 560};
  // What the title bar and frame take above and around the content, on most desktops.
  static constexpr int frameAllowance = 48;

  // The smallest size the window may take on a screen of `available` (never more than fits).
  static QSize minimumFor(const QRect& available);
  // The first size, centred in `available`.
  static QRect first(const QRect& available);
  // `saved` when it still shows on `available` (its size kept within the screen), else first().
  static QRect opening(const QRect& available, const std::optional<QRect>& saved);
};

// Where the last size and place are kept: an INI file (the user's configuration folder by
// default).
class WindowPlaceStore {
 public:
  WindowPlaceStore();
  explicit WindowPlaceStore(QString file) : file_(std::move(file)) {}

  std::optional<QRect> load() const;
  void save(const QRect& geometry) const;

 private:
  QString file_;
};

}  // namespace host
