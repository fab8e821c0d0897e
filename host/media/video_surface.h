#pragma once

#include <QWidget>
#include <memory>

#include "engine/codec/platform_view_registry.h"

namespace host::media {

class HostedPlayer;
template <class Hosted>
class HostedPlugin;
using PlayerPlugin = HostedPlugin<HostedPlayer>;

// Where a video player's pictures show: each one scaled to fit on black. Without a player (an
// unknown id, or disposed) it stays black.
class VideoSurface final : public QWidget {
 public:
  explicit VideoSurface(std::weak_ptr<HostedPlayer> player, QWidget* parent = nullptr);
  int framesPainted() const { return framesPainted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::weak_ptr<HostedPlayer> player_;
  int framesPainted_ = 0;
};

// Makes the video view for the platform view kVideoViewType with {"playerId"}.
class VideoViewFactory final : public engine::PlatformViewFactory {
 public:
  explicit VideoViewFactory(std::weak_ptr<PlayerPlugin> plugin) : plugin_(std::move(plugin)) {}
  std::unique_ptr<engine::NativePlatformView> create(std::int64_t viewId, const engine::EncodableValue& args) override;

 private:
  std::weak_ptr<PlayerPlugin> plugin_;
};

}  // namespace host::media
