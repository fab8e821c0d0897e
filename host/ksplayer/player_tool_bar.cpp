// The player view's tool bar: the seek bar over the row of the component's own controls.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/ksplayer/player_icons.h"
#include "host/ksplayer/player_layer.h"
#include "host/ksplayer/player_view.h"
#include "host/ksplayer/seek_bar.h"
#include "host/ksplayer/volume_control.h"

namespace host {

namespace {

QPushButton* toolButton(QWidget* parent, const char* name, PlayerIcon icon) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setIcon(playerIcon(icon));
  button->setIconSize(QSize(28, 28));
  button->setFlat(true);
  // A click must not move the keyboard here, or Space and the arrows would stop reaching the
  // player view's key handling.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

// The constructor calls this once controlsLayer_ exists and before it sets up pointer watching,
// which covers only the children present by then.
void PlayerView::setupToolBar() {
  toolBar_ = new QWidget(controlsLayer_);
  toolBar_->setObjectName("toolBar");
  toolBar_->setAutoFillBackground(true);
  QPalette shade = toolBar_->palette();
  // An alpha of 110 out of 255 lets the picture show through the bar.
  shade.setColor(QPalette::Window, QColor(0, 0, 0, 110));
  shade.setColor(QPalette::WindowText, Qt::white);
  toolBar_->setPalette(shade);
  auto* rows = new QVBoxLayout(toolBar_);
  rows->setContentsMargins(8, 2, 8, 0);
  rows->setSpacing(0);

  seekBar_ = new SeekBar(toolBar_, controlsLayer_);
  seekBar_->setOnSeek([this](double seconds) { seek(seconds); });
  rows->addWidget(seekBar_);

  buttonRow_ = new QWidget(toolBar_);
  buttonRow_->setObjectName("toolBarButtons");
  rows->addWidget(buttonRow_);
  toolBarLayout_ = new QHBoxLayout(buttonRow_);
  toolBarLayout_->setContentsMargins(0, 0, 0, 0);
  playButton_ = toolButton(buttonRow_, "playButton", PlayerIcon::play);
  playButton_->setAccessibleName("Play");
  QObject::connect(playButton_, &QPushButton::clicked, this, [this] { togglePlayback(); });
  timeLabel_ = new QLabel(buttonRow_);
  timeLabel_->setObjectName("timeLabel");
  volume_ = new VolumeControl(buttonRow_);
  volume_->setOnChange([this](double volume) {
    // There is no layer before the first setResource, which applies the control's current volume
    // itself, so an earlier change still takes effect.
    if (playerLayer_) playerLayer_->player().setVolume(volume);
  });
  fullScreenButton_ = toolButton(buttonRow_, "fullScreenButton", PlayerIcon::enterFullScreen);
  // The icon is not switched here: the full-screen holder's callback does that, so it also follows
  // when the window manager closes the full-screen window.
  QObject::connect(fullScreenButton_, &QPushButton::clicked, this, [this] { toggleFullScreen(); });
  toolBarLayout_->addWidget(playButton_);
  toolBarLayout_->addWidget(timeLabel_);
  // The stretch takes up the spare width, keeping volume and full screen at the far end of the
  // row.
  toolBarLayout_->addStretch(1);
  toolBarLayout_->addWidget(volume_);
  toolBarLayout_->addWidget(fullScreenButton_);
  // Needs both the time label and the seek bar to exist; with no layer yet it shows 00:00 / 00:00.
  showTime();
  setupSeekingButtons();
}

}  // namespace host
