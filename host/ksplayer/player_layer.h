#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "host/player/player.h"

namespace host {

class FrameBridge;

// The picture of the player view: owns the player and paints the frames it presents, scaled
// to fit on black.
class PlayerLayer final : public QWidget {
 public:
  PlayerLayer(player::PlayerOptions options, QWidget* parent = nullptr);
  ~PlayerLayer() override;

  player::Player& player() { return *player_; }
  const player::Player& player() const { return *player_; }
  // The frame on screen (null before the first one).
  const QImage& currentFrame() const { return frame_; }
  int framesShown() const { return framesShown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void takeFrame();

  std::shared_ptr<FrameBridge> bridge_;
  std::unique_ptr<player::Player> player_;
  QImage frame_;
  int framesShown_ = 0;
};

}  // namespace host
