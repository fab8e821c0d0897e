/*
 * Sends synthetic Qt mouse and key events to the desktop controls of a player view, then checks
 * both the widgets and the player behind them. The main fixture builds one visible view with its
 * clip paused, so playback does not shift the time while a test works. Seeks finish
 * asynchronously: a test sends an event, waits through settled() until the player leaves the
 * seeking state, and only then reads the time. Two later tests make their own views on the plain
 * harness fixture, one to seek over the method channel during real-time playback and one to show a
 * failed open.
 */
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include "host/ksplayer/clock_text.h"
#include "host/ksplayer/seek_bar.h"
#include "host/ksplayer/volume_control.h"
#include "tests/host/ksplayer/ks_player_harness.h"

namespace host::testing {
namespace {

using player::PlaybackState;

// The event goes straight to the given widget in that widget's coordinates, and sendEvent()
// returns after it is handled, so direct effects can be checked on the next line. Qt reports held
// buttons as they stand after the event: a press passes the left button, a release passes none.
void mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  const QPointF point(at);
  // A move is not caused by a button, so a drag shows only in the held buttons.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, point, widget.mapToGlobal(point), button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// Whether the view took the key for itself.
bool key(QWidget& widget, int code) {
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  // Qt offers an ignored key press to the parent widgets in turn, up to the window, so false means
  // that none of them took it.
  return press.isAccepted();
}

// The native view of a clip, shown at a laptop player's size, paused at its start.
class DesktopControlsTest : public KSPlayerTest {
 protected:
  void SetUp() override {
    // Must run before the view is made: it creates the QApplication that widgets need and sets the
    // clock option.
    KSPlayerTest::SetUp();
    view_ = viewOfClip();
    view_->widget()->resize(640, 360);
    view_->widget()->show();
    playerView_ = view_->playerView();
    player_ = &playerView_->playerLayer()->player();
    // The clip starts by itself, so it is paused at once and the wait confirms the state before a
    // test begins.
    player_->pause();
    ASSERT_TRUE(waitFor([&] { return player_->state() == PlaybackState::paused; })) << player_->errorMessage();
  }
  // This also returns true when no seek ever began, so callers check the time afterwards to prove
  // that one took place.
  bool settled() {
    return waitFor([&] { return player_->state() != PlaybackState::seeking; });
  }

  // Owns the view; the two pointers below are borrowed from it and must not be used after it is
  // reset.
  std::unique_ptr<KSPLayerView> view_;
  PlayerView* playerView_ = nullptr;
  player::Player* player_ = nullptr;
};

TEST_F(DesktopControlsTest, TheToolBarHoldsASeekBarOverTheDesktopControlsAndEndsWithTheSeekButtons) {
  auto* row = qobject_cast<QBoxLayout*>(playerView_->buttonRow()->layout());
  ASSERT_NE(row, nullptr);
  // The backward button shares a small container with the forward one, so the row's layout knows
  // the container and not the button.
  const std::vector<QWidget*> order{playerView_->playButton(), playerView_->timeLabel(), playerView_->volumeControl(),
                                    playerView_->fullScreenButton(), playerView_->backwardButton()->parentWidget()};
  // Only the relative order of neighbours is checked, so other layout items may stand between
  // them.
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_LT(row->indexOf(order[i - 1]), row->indexOf(order[i])) << order[i]->objectName().toStdString();
  EXPECT_EQ(row->indexOf(order.back()), row->count() - 1);

  const QRect bar = playerView_->seekBar()->geometry();
  EXPECT_LE(bar.bottom(), playerView_->buttonRow()->geometry().top());
  EXPECT_GT(bar.width(), 600) << "the seek bar spans the tool bar";
  for (QWidget* control : order) EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
}

// Expected times come from the bar's own timeAt(), so the checks hold at whatever width the layout
// gives the bar. Only the check that four fifths lies past 2 seconds ties that mapping to the
// length of the clip.
TEST_F(DesktopControlsTest, TheSeekBarShowsTheTimeUnderThePointerAndSeeksWhereADragEnds) {
  SeekBar& bar = *playerView_->seekBar();
  QLabel& pointed = *bar.pointerTime();
  const int y = bar.height() / 2;
  EXPECT_FALSE(pointed.isVisible());

  // Hovering shows the time under the pointer above the bar, and seeks nothing.
  const int hovered = bar.width() / 2;
  mouse(bar, QEvent::MouseMove, {hovered, y}, Qt::NoButton);
  EXPECT_TRUE(pointed.isVisible());
  EXPECT_EQ(pointed.text().toStdString(), clockText(bar.timeAt(hovered)));
  // The bar's top edge is mapped to the controls layer so that it can be compared with the label's
  // bottom edge.
  EXPECT_LT(pointed.geometry().bottom(), bar.mapTo(playerView_->controlsLayer(), QPoint(0, 0)).y());
  EXPECT_EQ(player_->currentTime(), 0);

  // A drag follows the pointer and seeks once, where the button is let go.
  const int from = bar.width() / 5, to = bar.width() * 4 / 5;
  mouse(bar, QEvent::MouseButtonPress, {from, y}, Qt::LeftButton);
  EXPECT_TRUE(bar.isDragging());
  mouse(bar, QEvent::MouseMove, {to, y}, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(bar.shownTime(), bar.timeAt(to));
  EXPECT_EQ(pointed.text().toStdString(), clockText(bar.timeAt(to)));
  // A seek sent during the drag would have moved the player out of the paused state.
  EXPECT_EQ(player_->state(), PlaybackState::paused) << "no seek while dragging";
  mouse(bar, QEvent::MouseButtonRelease, {to, y}, Qt::NoButton);
  EXPECT_FALSE(bar.isDragging());
  ASSERT_TRUE(settled());
  EXPECT_NEAR(player_->currentTime(), bar.timeAt(to), 0.05);
  EXPECT_GT(bar.timeAt(to), 2) << "four fifths of the 3-second clip";

  // A click is a drag that does not move.
  mouse(bar, QEvent::MouseButtonPress, {from, y}, Qt::LeftButton);
  mouse(bar, QEvent::MouseButtonRelease, {from, y}, Qt::NoButton);
  ASSERT_TRUE(settled());
  EXPECT_NEAR(player_->currentTime(), bar.timeAt(from), 0.05);
  EXPECT_EQ(player_->state(), PlaybackState::paused) << "a paused item stays paused";
}

TEST_F(DesktopControlsTest, KeysPlayPauseSeekAndEnterAndLeaveFullScreen) {
  EXPECT_TRUE(key(*playerView_, Qt::Key_Space));
  // How far the player has got right after Space depends on its threads, so the second Space is
  // tried only if it already plays.
  EXPECT_NE(player_->state(), PlaybackState::paused);
  if (player_->isPlaying()) {
    EXPECT_TRUE(key(*playerView_, Qt::Key_Space));
    EXPECT_EQ(player_->state(), PlaybackState::paused);
  }
  // Stops playback when the branch above was not taken.
  player_->pause();

  // The arrows do what the 10-second buttons do: forward stops at the end, backward at 1 s.
  EXPECT_TRUE(key(*playerView_, Qt::Key_Right));
  // The clip lasts 3 seconds, so 10 forward would pass the end and lands on duration(); 10 back
  // from there would be -7 and lands on 1.
  ASSERT_TRUE(settled());
  EXPECT_DOUBLE_EQ(player_->currentTime(), player_->duration());
  EXPECT_TRUE(key(*playerView_, Qt::Key_Left));
  ASSERT_TRUE(settled());
  EXPECT_DOUBLE_EQ(player_->currentTime(), 1);

  // Escape is the window's while the view is in its place.
  EXPECT_FALSE(key(*playerView_, Qt::Key_Escape));
  // Remembered so that leaving full screen can be shown to return the view to the same parent, in
  // the first place of its layout.
  QWidget* home = view_->widget();
  EXPECT_TRUE(key(*playerView_, Qt::Key_F));
  ASSERT_TRUE(playerView_->inFullScreen());
  QWidget* full = playerView_->window();
  EXPECT_NE(full, home->window());
  EXPECT_TRUE(full->isFullScreen());
  EXPECT_EQ(playerView_->size(), full->size());
  EXPECT_TRUE(key(*playerView_, Qt::Key_Escape));
  EXPECT_FALSE(playerView_->inFullScreen());
  EXPECT_EQ(playerView_->parentWidget(), home);
  EXPECT_EQ(home->layout()->indexOf(playerView_), 0);
  EXPECT_TRUE(playerView_->isVisible());

  // The button and a double click on the picture do the same; F leaves as well.
  playerView_->fullScreenButton()->click();
  EXPECT_TRUE(playerView_->inFullScreen());
  EXPECT_TRUE(key(*playerView_, Qt::Key_F));
  EXPECT_FALSE(playerView_->inFullScreen());
  mouse(*playerView_->controlsLayer(), QEvent::MouseButtonDblClick, {100, 100}, Qt::LeftButton);
  EXPECT_TRUE(playerView_->inFullScreen());
  // Released while full screen, the view goes with its native view.
  view_.reset();
}

// A second click on the mute button brings back the level from before the first. The slider counts
// hundredths of full volume, so 40 gives 0.4.
TEST_F(DesktopControlsTest, TheVolumeControlMutesAndSetsTheLevel) {
  VolumeControl& volume = *playerView_->volumeControl();
  EXPECT_DOUBLE_EQ(player_->volume(), 1);
  volume.muteButton()->click();
  EXPECT_DOUBLE_EQ(player_->volume(), 0);
  volume.muteButton()->click();
  EXPECT_DOUBLE_EQ(player_->volume(), 1);
  volume.slider()->setValue(40);
  EXPECT_DOUBLE_EQ(player_->volume(), 0.4);
  volume.muteButton()->click();
  volume.slider()->setValue(60);  // moving the slider up unmutes
  EXPECT_DOUBLE_EQ(player_->volume(), 0.6);
}

using TimestampSeekTest = KSPlayerTest;

TEST_F(TimestampSeekTest, ASeekOverTheChannelKeepsAPlayingItemPlaying) {
  // Real time, so that the item is still playing when the seek lands.
  playerComponentOptions().clock = player::ClockMode::realTime;
  auto view = viewOfClip();
  player::Player& player = view->playerView()->playerLayer()->player();
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::playing; })) << player.errorMessage();
  // call() runs the loop until the reply is back, so both state checks below see the player after
  // the seek was answered.
  EXPECT_EQ(call("seekToTimestamp", engine::EncodableMap{{"timestamp", 0.5}}).value, engine::EncodableValue(true));
  EXPECT_EQ(player.state(), PlaybackState::playing);
  EXPECT_EQ(call("getPlayerState").value, engine::EncodableValue("playing"));
}

using PlayerErrorTest = KSPlayerTest;

TEST_F(PlayerErrorTest, AnItemThatCannotBeOpenedShowsThePlayersErrorOverThePicture) {
  auto view = makeView(engine::EncodableMap{{"videoUrl", (media().dir / "absent.mp4").string()}, {"isDownloaded", "1"}});
  view->widget()->resize(640, 360);
  view->widget()->show();
  PlayerView& playerView = *view->playerView();
  player::Player& player = playerView.playerLayer()->player();
  EXPECT_FALSE(playerView.errorLabel()->isVisible());
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::failed; }));
  QLabel& error = *playerView.errorLabel();
  EXPECT_TRUE(error.isVisible());
  EXPECT_FALSE(player.errorMessage().empty());
  EXPECT_EQ(error.text().toStdString(), player.errorMessage());
  // The centre of the 640 by 360 picture is (320, 180); the tested point lies 30 pixels above it.
  EXPECT_TRUE(error.geometry().contains(QPoint(320, 150))) << "over the middle of the picture";
  // Drawn in white on the black picture.
  const QImage shot = view->widget()->grab().toImage();
  // One bright pixel inside the label's rectangle is enough, and both loops stop at the first. The
  // label's coordinates are used on the whole shot unchanged, which needs the widgets between the
  // two to share one top left corner.
  bool white = false;
  for (int x = error.geometry().left(); x < error.geometry().right() && !white; ++x)
    for (int y = error.geometry().top(); y < error.geometry().bottom() && !white; ++y) white = qGray(shot.pixel(x, y)) > 200;
  EXPECT_TRUE(white);

  // A good item clears it.
  playerView.setResource({.name = "clip", .definitions = {{.url = media().mp4().string()}}}, 0, true);
  // The loop has not run since setResource(), so the call itself must hide the label.
  EXPECT_FALSE(error.isVisible());
}

}  // namespace
}  // namespace host::testing
