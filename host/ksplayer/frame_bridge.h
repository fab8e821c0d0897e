#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "host/player/player.h"

namespace host {

// The player's video sink: turns each frame into an image on the video thread and hands the
// newest one to the UI thread. Frames that arrive before the UI took the last one replace it,
// so a slow UI drops pictures instead of queueing them.
class FrameBridge final : public player::VideoSink {
 public:
  FrameBridge(player::Player::Poster post, std::function<void()> onFrame)
      : post_(std::move(post)), onFrame_(std::move(onFrame)) {}

  player::PixelLayout preferredLayout() const override { return player::PixelLayout::rgba; }

  void present(const player::VideoFrame& frame) override {
    if (frame.layout != player::PixelLayout::rgba || !frame.planes[0].data) return;
    QImage image = imageOf(frame);
    std::lock_guard lock(mutex_);
    latest_ = std::move(image);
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
  // The player's converted picture itself, held by the image for as long as it is shown: the
  // view paints the buffer the player wrote. Planes the player lends only for the call are copied.
  static QImage imageOf(const player::VideoFrame& frame) {
    const player::Plane& plane = frame.planes[0];
    if (!frame.keep) {
      return QImage(plane.data, frame.width, frame.height, plane.stride, QImage::Format_RGBA8888).copy();
    }
    using Keep = std::shared_ptr<const void>;
    return QImage(plane.data, frame.width, frame.height, plane.stride, QImage::Format_RGBA8888,
                  [](void* keep) { delete static_cast<Keep*>(keep); }, new Keep(frame.keep));
  }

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

}  // namespace host
