/*
 * Combines a mute flag and a slider from 0 to 100 into one level from 0 to 1. Button clicks and
 * slider moves both end in `changed`, which picks the icon and reports the level. The slider keeps
 * its position while muted, so unmuting needs no separately saved level.
 */
#include "host/ksplayer/volume_control.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>

#include "host/ksplayer/player_icons.h"

namespace host {

VolumeControl::VolumeControl(QWidget* parent) : QWidget(parent) {
  setObjectName("volumeControl");
  muteButton_ = new QPushButton(this);
  muteButton_->setObjectName("muteButton");
  muteButton_->setIconSize(QSize(28, 28));
  muteButton_->setFlat(true);
  muteButton_->setFocusPolicy(Qt::NoFocus);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("volumeSlider");
  slider_->setRange(0, 100);
  slider_->setValue(100);
  slider_->setFixedWidth(72);
  slider_->setFocusPolicy(Qt::NoFocus);
  slider_->setStyleSheet(
      "QSlider::groove:horizontal { height: 4px; background: rgba(255, 255, 255, 90); border-radius: 2px; }"
      "QSlider::sub-page:horizontal { background: white; border-radius: 2px; }"
      "QSlider::handle:horizontal { background: white; width: 12px; margin: -4px 0; border-radius: 6px; }");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  row->addWidget(muteButton_);
  row->addWidget(slider_);
  QObject::connect(muteButton_, &QPushButton::clicked, this, [this] { toggleMute(); });
  QObject::connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    // Moving the slider up from nothing is a way to unmute.
    if (value > 0) muted_ = false;
    changed();
  });
  // Sets the first icon; no `onChange_` is set yet, so nothing is reported.
  changed();
}

double VolumeControl::volume() const { return muted_ ? 0 : slider_->value() / 100.0; }

// Unmuting with the slider at 0 would stay silent, so it goes to 100. With the slider at 40,
// muting reports 0 and unmuting reports 0.4.
void VolumeControl::toggleMute() {
  muted_ = !muted_;
  if (!muted_ && slider_->value() == 0) slider_->setValue(100);
  changed();
}

void VolumeControl::changed() {
  muteButton_->setIcon(playerIcon(volume() > 0 ? PlayerIcon::volume : PlayerIcon::muted));
  if (onChange_) onChange_(volume());
}

}  // namespace host
