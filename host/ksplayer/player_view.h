#pragma once

#include <QWidget>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/timer.h"
#include "host/player/player.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace host {

class FullScreenHolder;
class PlayerLayer;
class SeekBar;
class VolumeControl;

// Options that apply to every player view, read whenever a view sets an item.
player::PlayerOptions& playerComponentOptions();

// The media-player component's desktop player view: the picture (a player layer, made when the
// first item is set), a controls layer above it, and a tool bar at the bottom of the controls
// layer: the seek bar over a row of play/pause, the time, the sound, full screen and, last, our
// own two 10-second seek buttons. Our other addition is the moving watermark. With the
// keyboard (the view takes it when first shown and when clicked): Space, the arrows, F and
// Escape (see player_keys.h); a double click on the picture enters or leaves full screen.
// An item that cannot be played shows the player's error over the picture.
//
// While playing, the tool bar hides `kToolBarHideDelay` after the last pointer movement over
// the view and comes back with the next one; while not playing it stays.
class PlayerView final : public QWidget {
 public:
  static constexpr engine::Duration kToolBarHideDelay = std::chrono::seconds(3);

  // A whole number drawn uniformly from the closed range [low, high].
  using RandomSource = std::function<int(int low, int high)>;

  explicit PlayerView(QWidget* parent = nullptr);
  ~PlayerView() override;

  // Sets the item: the definition's address and options go to the player at once; with
  // `start` it opens now (and plays once open when the options say autoplay).
  void setResource(player::Resource resource, std::size_t definitionIndex, bool start);
  // The completion gets whether the seek finished. Without a player layer it gets false.
  void seek(double seconds, player::Player::SeekCompletion completion = {});
  // Pauses (releasing the item) and puts the tool bar, time and buttons back to their start.
  // The item's cover, if it has one, shows until its first frame.
  void reset();

  PlayerLayer* playerLayer() const { return playerLayer_; }
  QWidget* controlsLayer() const { return controlsLayer_; }
  QWidget* toolBar() const { return toolBar_; }
  // The row of buttons under the seek bar; its layout ends with the seek buttons.
  QWidget* buttonRow() const { return buttonRow_; }
  QLabel* timeLabel() const { return timeLabel_; }
  QPushButton* playButton() const { return playButton_; }
  SeekBar* seekBar() const { return seekBar_; }
  VolumeControl* volumeControl() const { return volume_; }
  QPushButton* fullScreenButton() const { return fullScreenButton_; }
  // The error of an item that could not be played; hidden otherwise.
  QLabel* errorLabel() const { return errorLabel_; }

  void togglePlayback();
  void toggleFullScreen();
  void leaveFullScreen();
  bool inFullScreen() const;

  // The watermark over the picture: shown at the controls layer's origin, then moved to a
  // random place every `delay` seconds while it fits.
  void setUpWatermark(const std::string& text, double delay);
  void moveWatermarkRandomly(double delay);
  QLabel* watermarkLabel() const { return watermarkLabel_; }
  bool shouldMoveWatermark() const { return shouldMoveWatermark_; }
  void setRandomSource(RandomSource random) { random_ = std::move(random); }

  QPushButton* backwardButton() const { return backwardButton_; }
  QPushButton* forwardButton() const { return forwardButton_; }
  void backwardButtonTapped();
  void forwardButtonTapped();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setupToolBar();
  void setupSeekingButtons();
  void onPlayerEvent(const player::PlayerEvent& event);
  void showTime();
  void showPlaying(bool playing);
  void showError(const std::string& message);
  void placeError();
  void setFullScreen(bool full);
  void watchPointer(QWidget* widget);
  void pointerActivity();
  void keepToolBar(bool playing);
  void moveWatermarkLater(double delay);
  void stopWatermark();

  PlayerLayer* playerLayer_ = nullptr;
  QWidget* controlsLayer_ = nullptr;
  QWidget* toolBar_ = nullptr;
  QWidget* buttonRow_ = nullptr;
  QHBoxLayout* toolBarLayout_ = nullptr;
  QPushButton* playButton_ = nullptr;
  QLabel* timeLabel_ = nullptr;
  SeekBar* seekBar_ = nullptr;
  VolumeControl* volume_ = nullptr;
  QPushButton* fullScreenButton_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  std::unique_ptr<FullScreenHolder> fullScreen_;
  bool tookKeyboard_ = false;
  bool playing_ = false;
  engine::Timer toolBarHide_;

  QLabel* watermarkLabel_ = nullptr;
  bool shouldMoveWatermark_ = true;
  QPushButton* backwardButton_ = nullptr;
  QPushButton* forwardButton_ = nullptr;
  engine::Timer watermarkStep_;
  RandomSource random_;
};

}  // namespace host
