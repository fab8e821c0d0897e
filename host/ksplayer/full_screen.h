#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

namespace host {

// Full screen for one view: the view leaves its place for a black window of its own that
// covers the screen, and goes back to the same place (the same slot of its parent's layout)
// when it leaves. Keys then reach the view, not the window it came from.
class FullScreenHolder {
 public:
  // `changed` hears each change (also a window manager's close of the full-screen window).
  FullScreenHolder(QWidget& view, std::function<void(bool full)> changed) : view_(view), changed_(std::move(changed)) {}
  ~FullScreenHolder();
  FullScreenHolder(const FullScreenHolder&) = delete;
  FullScreenHolder& operator=(const FullScreenHolder&) = delete;

  void enter();
  void leave();
  bool isActive() const { return window_ != nullptr; }
  // The full-screen window while full screen, else null.
  QWidget* window() const { return window_.get(); }

 private:
  QWidget& view_;
  std::function<void(bool full)> changed_;
  QPointer<QWidget> home_;
  int homeSlot_ = -1;
  QRect homeGeometry_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace host
