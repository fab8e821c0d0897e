// The player view's two additions of our own: the moving watermark and the 10-second seek
// buttons in the tool bar.
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

#include "host/ksplayer/player_icons.h"
#include "host/ksplayer/player_layer.h"
#include "host/ksplayer/player_view.h"
#include "host/ksplayer/seek_targets.h"

namespace host {

namespace {

int systemRandom(int low, int high) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(low, high)(engine);
}

}  // namespace

void PlayerView::setUpWatermark(const std::string& text, double delay) {
  watermarkLabel_->setText(QString::fromStdString(text));
  QFont font = watermarkLabel_->font();
  font.setBold(true);
  font.setPointSize(12);
  watermarkLabel_->setFont(font);
  watermarkLabel_->setAutoFillBackground(true);
  QPalette colours = watermarkLabel_->palette();
  colours.setColor(QPalette::Window, QColor(255, 255, 255, 51));
  colours.setColor(QPalette::WindowText, QColor(0, 0, 0, 51));
  watermarkLabel_->setPalette(colours);
  watermarkLabel_->adjustSize();
  if (watermarkLabel_->parentWidget() != controlsLayer_) watermarkLabel_->setParent(controlsLayer_);
  watermarkLabel_->move(0, 0);
  watermarkLabel_->show();
  watermarkLabel_->raise();
  shouldMoveWatermark_ = true;
  moveWatermarkLater(delay);
}

void PlayerView::moveWatermarkLater(double delay) {
  // A delay of zero or less would jump on every turn of the loop: the label then stays put.
  if (!(delay > 0)) return;
  const auto wait = std::chrono::duration_cast<engine::Duration>(std::chrono::duration<double>(delay));
  watermarkStep_ = engine::Timer::oneShot(wait, [this, delay] { moveWatermarkRandomly(delay); });
}

void PlayerView::moveWatermarkRandomly(double delay) {
  if (!shouldMoveWatermark_) return;
  const QSize area = controlsLayer_->size();
  const QSize label = watermarkLabel_->size();
  // A label that does not fit ends the movement for good, where it stands.
  if (!(label.width() < area.width() && label.height() < area.height())) return;
  const RandomSource& random = random_ ? random_ : RandomSource(systemRandom);
  const int x = random(0, area.width() - label.width());
  const int y = random(0, area.height() - label.height());
  watermarkLabel_->move(x, y);
  moveWatermarkLater(delay);
}

void PlayerView::stopWatermark() {
  shouldMoveWatermark_ = false;
  watermarkStep_.cancel();
  // Out of the controls layer, though still ours, so that a new set-up can bring it back.
  watermarkLabel_->hide();
  watermarkLabel_->setParent(this);
}

void PlayerView::setupSeekingButtons() {
  backwardButton_ = new QPushButton(buttonRow_);
  backwardButton_->setObjectName("backwardButton");
  forwardButton_ = new QPushButton(buttonRow_);
  forwardButton_->setObjectName("forwardButton");
  for (auto [button, icon] : {std::pair{backwardButton_, PlayerIcon::goBackward10}, std::pair{forwardButton_, PlayerIcon::goForward10}}) {
    button->setIcon(playerIcon(icon));
    button->setIconSize(QSize(28, 28));
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
  }
  QObject::connect(backwardButton_, &QPushButton::clicked, this, [this] { backwardButtonTapped(); });
  QObject::connect(forwardButton_, &QPushButton::clicked, this, [this] { forwardButtonTapped(); });

  auto* stack = new QWidget(buttonRow_);
  stack->setObjectName("seekButtons");
  auto* row = new QHBoxLayout(stack);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(backwardButton_);
  row->addWidget(forwardButton_);
  toolBarLayout_->addWidget(stack);
}

void PlayerView::backwardButtonTapped() {
  if (!playerLayer_) {
    std::cerr << "Seeking  Current playback time is nil." << std::endl;
    return;
  }
  seek(backwardSeekTarget(playerLayer_->player().currentTime()));
}

void PlayerView::forwardButtonTapped() {
  if (!playerLayer_) return;
  const player::Player& player = playerLayer_->player();
  seek(forwardSeekTarget(player.currentTime(), player.duration()));
}

}  // namespace host
