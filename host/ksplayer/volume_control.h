#pragma once

#include <QWidget>
#include <functional>

class QPushButton;
class QSlider;

namespace host {

// The player's sound control: a speaker button that mutes and unmutes, and a slider for the
// level. Muting keeps the level, so that unmuting brings it back.
class VolumeControl final : public QWidget {
 public:
  using VolumeAction = std::function<void(double volume)>;

  explicit VolumeControl(QWidget* parent);

  // Called with the level to play at (0 while muted), from 0 to 1.
  void setOnChange(VolumeAction action) { onChange_ = std::move(action); }
  double volume() const;
  bool muted() const { return muted_; }
  void toggleMute();

  QPushButton* muteButton() const { return muteButton_; }
  QSlider* slider() const { return slider_; }

 private:
  void changed();

  QPushButton* muteButton_ = nullptr;
  QSlider* slider_ = nullptr;
  bool muted_ = false;
  VolumeAction onChange_;
};

}  // namespace host
