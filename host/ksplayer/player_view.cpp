#include "host/ksplayer/player_view.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "host/ksplayer/clock_text.h"
#include "host/ksplayer/full_screen.h"
#include "host/ksplayer/player_icons.h"
#include "host/ksplayer/player_keys.h"
#include "host/ksplayer/player_layer.h"
#include "host/ksplayer/seek_bar.h"
#include "host/ksplayer/volume_control.h"

namespace host {

namespace {

constexpr int kToolBarHeight = 62;

// Whether the student is typing somewhere: the player does not take the keyboard from a field.
bool typingElsewhere() {
  QWidget* focus = QApplication::focusWidget();
  return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || (focus && focus->inherits("QPlainTextEdit"));
}

}  // namespace

player::PlayerOptions& playerComponentOptions() {
  static player::PlayerOptions options;
  return options;
}

PlayerView::PlayerView(QWidget* parent) : QWidget(parent) {
  setObjectName("playerView");
  setAutoFillBackground(true);
  setFocusPolicy(Qt::ClickFocus);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  setPalette(colours);

  controlsLayer_ = new QWidget(this);
  controlsLayer_->setObjectName("controlsLayer");
  watermarkLabel_ = new QLabel(controlsLayer_);
  watermarkLabel_->setObjectName("watermarkLabel");
  watermarkLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  watermarkLabel_->hide();
  errorLabel_ = new QLabel(controlsLayer_);
  errorLabel_->setObjectName("errorLabel");
  errorLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  errorLabel_->setAlignment(Qt::AlignCenter);
  errorLabel_->setWordWrap(true);
  errorLabel_->setStyleSheet("QLabel { color: white; }");
  errorLabel_->hide();
  setupToolBar();
  fullScreen_ = std::make_unique<FullScreenHolder>(*this, [this](bool full) {
    fullScreenButton_->setIcon(playerIcon(full ? PlayerIcon::exitFullScreen : PlayerIcon::enterFullScreen));
  });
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
  fullScreen_.reset();  // back in its place first: the full-screen window must not delete this view
  // The player goes before this view's members: none of its reports may reach a half-gone view.
  if (playerLayer_) playerLayer_->player().setListener({});
  delete playerLayer_;
}

void PlayerView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (playerLayer_) playerLayer_->setGeometry(rect());
  controlsLayer_->setGeometry(rect());
  toolBar_->setGeometry(0, height() - kToolBarHeight, width(), kToolBarHeight);
  placeError();
}

void PlayerView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Once, when it first appears: the student's keys go to the video that just opened.
  if (tookKeyboard_) return;
  tookKeyboard_ = true;
  if (!typingElsewhere()) setFocus(Qt::OtherFocusReason);
}

void PlayerView::keyPressEvent(QKeyEvent* event) {
  const auto action = playerKeyAction(event->key(), event->modifiers(), event->isAutoRepeat());
  // Escape outside full screen belongs to the window (it may leave the page).
  if (!action || (*action == PlayerKeyAction::leaveFullScreen && !inFullScreen())) return QWidget::keyPressEvent(event);
  event->accept();
  pointerActivity();
  switch (*action) {
    case PlayerKeyAction::none: break;
    case PlayerKeyAction::togglePlayback: togglePlayback(); break;
    case PlayerKeyAction::seekBackward: backwardButtonTapped(); break;
    case PlayerKeyAction::seekForward: forwardButtonTapped(); break;
    case PlayerKeyAction::toggleFullScreen: toggleFullScreen(); break;
    case PlayerKeyAction::leaveFullScreen: leaveFullScreen(); break;
  }
}

bool PlayerView::event(QEvent* event) {
  // Taken out of its parent: the watermark stops for good.
  if (event->type() == QEvent::ParentChange && !parentWidget()) stopWatermark();
  return QWidget::event(event);
}

bool PlayerView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) pointerActivity();
  // A double click on the picture itself (not on a control) enters or leaves full screen.
  if (event->type() == QEvent::MouseButtonDblClick && watched == controlsLayer_) {
    toggleFullScreen();
    return true;
  }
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
  toolBarHide_ = engine::Timer::oneShot(kToolBarHideDelay, [this] {
    // Not from under a pointer that holds the seek bar.
    if (seekBar_->isDragging()) return keepToolBar(playing_);
    toolBar_->hide();
    seekBar_->pointerTime()->hide();
  });
}

void PlayerView::setResource(player::Resource resource, std::size_t definitionIndex, bool start) {
  if (!playerLayer_) {
    playerLayer_ = new PlayerLayer(playerComponentOptions(), this);
    playerLayer_->setGeometry(rect());
    playerLayer_->lower();  // the controls stay above the picture
    playerLayer_->show();
    playerLayer_->player().setVolume(volume_->volume());
    playerLayer_->player().setListener([this](const player::PlayerEvent& event) { onPlayerEvent(event); });
  }
  errorLabel_->hide();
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
  errorLabel_->hide();
  showPlaying(false);
  keepToolBar(false);
  showTime();
}

void PlayerView::onPlayerEvent(const player::PlayerEvent& event) {
  if (const auto* changed = std::get_if<player::StateChanged>(&event)) {
    const bool playing = changed->state == player::PlaybackState::playing;
    showPlaying(playing);
    keepToolBar(playing);
  } else if (const auto* failed = std::get_if<player::PlaybackFailed>(&event)) {
    showError(failed->message);
  } else if (std::holds_alternative<player::ItemOpened>(event)) {
    errorLabel_->hide();  // opened again after a failure (play retries)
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
  seekBar_->setTimes(current, duration);
}

void PlayerView::showPlaying(bool playing) {
  playButton_->setIcon(playerIcon(playing ? PlayerIcon::pause : PlayerIcon::play));
  // The icon alone says nothing to a screen reader.
  playButton_->setAccessibleName(playing ? "Pause" : "Play");
}

void PlayerView::showError(const std::string& message) {
  errorLabel_->setText(QString::fromStdString(message));
  placeError();
  errorLabel_->show();
  errorLabel_->raise();
}

void PlayerView::placeError() {
  // Centred over the picture, clear of the tool bar, with a margin at the sides.
  const int margin = 16;
  errorLabel_->setGeometry(margin, margin, std::max(0, width() - 2 * margin), std::max(0, height() - kToolBarHeight - 2 * margin));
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

bool PlayerView::inFullScreen() const { return fullScreen_->isActive(); }

void PlayerView::toggleFullScreen() { setFullScreen(!inFullScreen()); }

void PlayerView::leaveFullScreen() { setFullScreen(false); }

void PlayerView::setFullScreen(bool full) {
  if (full) {
    fullScreen_->enter();
  } else {
    fullScreen_->leave();
  }
}

}  // namespace host
