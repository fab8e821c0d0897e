#include "host/ksplayer/player_view.h"

#include <fmt/core.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "host/ksplayer/player_icons.h"
#include "host/ksplayer/player_layer.h"

namespace host {

namespace {

constexpr int kToolBarHeight = 44;

std::string clockText(double seconds) {
  const long total = std::isfinite(seconds) && seconds > 0 ? std::lround(std::floor(seconds)) : 0;
  if (total >= 3600) return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
  return fmt::format("{:02}:{:02}", total / 60, total % 60);
}

QPushButton* toolButton(QWidget* parent, PlayerIcon icon) {
  auto* button = new QPushButton(parent);
  button->setIcon(playerIcon(icon));
  button->setIconSize(QSize(28, 28));
  button->setFlat(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

player::PlayerOptions& playerComponentOptions() {
  static player::PlayerOptions options;
  return options;
}

PlayerView::PlayerView(QWidget* parent) : QWidget(parent) {
  setObjectName("playerView");
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  setPalette(colours);

  controlsLayer_ = new QWidget(this);
  controlsLayer_->setObjectName("controlsLayer");
  watermarkLabel_ = new QLabel(controlsLayer_);
  watermarkLabel_->setObjectName("watermarkLabel");
  watermarkLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  watermarkLabel_->hide();
  setupToolBar();
  // The controls layer covers the view, so a pointer over the picture or over any control is
  // over it or one of its children; a button takes the movements over it for itself.
  watchPointer(controlsLayer_);
  for (QWidget* child : controlsLayer_->findChildren<QWidget*>()) watchPointer(child);
}

void PlayerView::watchPointer(QWidget* widget) {
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
}

PlayerView::~PlayerView() {
  stopWatermark();
  // The player goes before this view's members: none of its reports may reach a half-gone view.
  if (playerLayer_) playerLayer_->player().setListener({});
  delete playerLayer_;
}

void PlayerView::setupToolBar() {
  toolBar_ = new QWidget(controlsLayer_);
  toolBar_->setObjectName("toolBar");
  toolBar_->setAutoFillBackground(true);
  QPalette shade = toolBar_->palette();
  shade.setColor(QPalette::Window, QColor(0, 0, 0, 110));
  shade.setColor(QPalette::WindowText, Qt::white);
  toolBar_->setPalette(shade);

  toolBarLayout_ = new QHBoxLayout(toolBar_);
  toolBarLayout_->setContentsMargins(8, 0, 8, 0);
  playButton_ = toolButton(toolBar_, PlayerIcon::play);
  playButton_->setObjectName("playButton");
  QObject::connect(playButton_, &QPushButton::clicked, this, [this] { togglePlayback(); });
  timeLabel_ = new QLabel(toolBar_);
  timeLabel_->setObjectName("timeLabel");
  toolBarLayout_->addWidget(playButton_);
  toolBarLayout_->addWidget(timeLabel_);
  toolBarLayout_->addStretch(1);
  showTime();
  setupSeekingButtons();
}

void PlayerView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (playerLayer_) playerLayer_->setGeometry(rect());
  controlsLayer_->setGeometry(rect());
  toolBar_->setGeometry(0, height() - kToolBarHeight, width(), kToolBarHeight);
}

bool PlayerView::event(QEvent* event) {
  // Taken out of its parent: the watermark stops for good.
  if (event->type() == QEvent::ParentChange && !parentWidget()) stopWatermark();
  return QWidget::event(event);
}

bool PlayerView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) pointerActivity();
  return QWidget::eventFilter(watched, event);
}

void PlayerView::pointerActivity() {
  toolBar_->show();
  keepToolBar(playing_);
}

void PlayerView::keepToolBar(bool playing) {
  playing_ = playing;
  if (!playing_) {
    toolBarHide_.cancel();
    toolBar_->show();
    return;
  }
  toolBarHide_ = engine::Timer::oneShot(kToolBarHideDelay, [this] { toolBar_->hide(); });
}

void PlayerView::setResource(player::Resource resource, std::size_t definitionIndex, bool start) {
  if (!playerLayer_) {
    playerLayer_ = new PlayerLayer(playerComponentOptions(), this);
    playerLayer_->setGeometry(rect());
    playerLayer_->lower();  // the controls stay above the picture
    playerLayer_->show();
    playerLayer_->player().setListener([this](const player::PlayerEvent& event) { onPlayerEvent(event); });
  }
  playerLayer_->beginItem(resource.cover);
  playerLayer_->player().setResource(std::move(resource), definitionIndex, start);
  showTime();
}

void PlayerView::seek(double seconds, player::Player::SeekCompletion completion) {
  if (!playerLayer_) {
    if (completion) completion(false);
    return;
  }
  playerLayer_->player().seek(seconds, std::move(completion));
}

void PlayerView::reset() {
  if (playerLayer_) playerLayer_->player().reset();
  showPlaying(false);
  keepToolBar(false);
  showTime();
}

void PlayerView::onPlayerEvent(const player::PlayerEvent& event) {
  if (const auto* changed = std::get_if<player::StateChanged>(&event)) {
    const bool playing = changed->state == player::PlaybackState::playing;
    showPlaying(playing);
    keepToolBar(playing);
  }
  showTime();
}

void PlayerView::showTime() {
  double current = 0;
  double duration = 0;
  if (playerLayer_) {
    current = playerLayer_->player().currentTime();
    duration = playerLayer_->player().duration();
  }
  timeLabel_->setText(QString::fromStdString(clockText(current) + " / " + clockText(duration)));
}

void PlayerView::showPlaying(bool playing) {
  playButton_->setIcon(playerIcon(playing ? PlayerIcon::pause : PlayerIcon::play));
}

void PlayerView::togglePlayback() {
  if (!playerLayer_) return;
  player::Player& player = playerLayer_->player();
  if (player.isPlaying()) {
    player.pause();
  } else {
    player.play();
  }
}

}  // namespace host
