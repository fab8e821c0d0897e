#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "host/player/player.h"

namespace host {

class FrameBridge;

// The picture of the player view: owns the player and paints the frames it presents, scaled
// to fit on black. An item's cover, when it has one, shows until the item's first frame.
class PlayerLayer final : public QWidget {
 public:
  PlayerLayer(player::PlayerOptions options, QWidget* parent = nullptr);
  ~PlayerLayer() override;

  player::Player& player() { return *player_; }
  const player::Player& player() const { return *player_; }
  // The frame on screen (null before the first one).
  const QImage& currentFrame() const { return frame_; }
  int framesShown() const { return framesShown_; }

  // Forgets the last item's picture and shows `cover` (a local image path or file: address)
  // until the next frame. An address the layer cannot read leaves the picture black.
  void beginItem(const std::optional<std::string>& cover);
  const QImage& cover() const { return cover_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void takeFrame();

  std::shared_ptr<FrameBridge> bridge_;
  std::unique_ptr<player::Player> player_;
  QImage frame_;
  QImage cover_;
  int framesShown_ = 0;
};

}  // namespace host
