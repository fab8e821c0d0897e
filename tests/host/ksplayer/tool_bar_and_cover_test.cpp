/*
 * Checks when the tool bar hides and returns, and what the picture area shows before the first
 * frame. The tool bar test works with two separate clocks: advancing the fake loop moves the hide
 * delay, while the player runs in real time and so stays in its playing state. The cover tests use
 * a bare player view without a native view around it and judge the picture by the colour of its
 * middle pixel.
 */
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>
#include <unistd.h>

#include "tests/host/ksplayer/ks_player_harness.h"

namespace host::testing {
namespace {

using namespace std::chrono_literals;
using player::PlaybackState;

// Sent to one chosen widget with no button held, so a test can show that movement over a child
// such as the play button counts too.
void movePointerOver(QWidget& widget) {
  const QPointF centre = QRectF(widget.rect()).center();
  QMouseEvent move(QEvent::MouseMove, centre, widget.mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
}

using ToolBarTest = KSPlayerTest;

TEST_F(ToolBarTest, HidesAfterThePointerRestsWhilePlayingAndStaysWhilePaused) {
  // Real time, so that the item is still playing while the fake clock runs the tool bar.
  playerComponentOptions().clock = player::ClockMode::realTime;
  auto view = viewOfClip();
  PlayerView& playerView = *view->playerView();
  view->widget()->resize(400, 300);
  view->widget()->show();
  QWidget& bar = *playerView.toolBar();
  player::Player& player = playerView.playerLayer()->player();
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::playing; })) << player.errorMessage();

  // Stopping 1 ms short and then adding that millisecond pins the delay exactly.
  loop_.advance(PlayerView::kToolBarHideDelay - 1ms);
  EXPECT_FALSE(bar.isHidden());
  loop_.advance(1ms);
  EXPECT_TRUE(bar.isHidden());

  // Movement over any part of the view brings it back, and each movement starts the wait anew.
  movePointerOver(*playerView.controlsLayer());
  EXPECT_FALSE(bar.isHidden());
  // 4 seconds pass after the first movement but only 2 after the second, so the bar is still
  // there; 1 more second completes the wait counted from the second.
  loop_.advance(2s);
  movePointerOver(*playerView.playButton());
  loop_.advance(2s);
  EXPECT_FALSE(bar.isHidden());
  loop_.advance(1s);
  EXPECT_TRUE(bar.isHidden());

  player.pause();
  // Pausing brings the bar back at once, without any pointer movement, and the 10 seconds below
  // show that no hide is pending.
  EXPECT_FALSE(bar.isHidden());
  movePointerOver(*playerView.controlsLayer());
  loop_.advance(10s);
  EXPECT_FALSE(bar.isHidden());

  player.play();
  loop_.advance(PlayerView::kToolBarHideDelay);
  EXPECT_TRUE(bar.isHidden());
  // With the item gone nothing plays, so the bar returns and stays.
  playerView.reset();
  EXPECT_FALSE(bar.isHidden());
  loop_.advance(10s);
  EXPECT_FALSE(bar.isHidden());
}

class CoverTest : public KSPlayerTest {
 protected:
  void SetUp() override {
    KSPlayerTest::SetUp();
    std::filesystem::create_directories(dir_);
    // Plain red is easy to tell from both the black background and the clip. The cover has the
    // same 16 to 9 shape as the 320 by 180 view.
    QImage cover(64, 36, QImage::Format_RGB32);
    cover.fill(Qt::red);
    ASSERT_TRUE(cover.save(QString::fromStdString((dir_ / "cover.png").string())));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  player::Resource clipWithCover(std::string cover) {
    return {.name = "clip", .definitions = {{.url = media().mp4().string()}}, .cover = std::move(cover)};
  }
  // grab() renders the widget into an image even though these views are never shown.
  static QRgb centreOf(QWidget& widget) {
    const QImage shot = widget.grab().toImage();
    return shot.pixel(shot.width() / 2, shot.height() / 2);
  }

  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("ksplayer-cover-" + std::to_string(::getpid()));
};

TEST_F(CoverTest, ShowsUntilTheFirstFrame) {
  PlayerView view;
  view.resize(320, 180);
  // The test starts playback itself through play() further down, which leaves time to look at the
  // cover first.
  view.setResource(clipWithCover("file://" + (dir_ / "cover.png").string()), 0, false);
  PlayerLayer& layer = *view.playerLayer();
  EXPECT_EQ(layer.cover().size(), QSize(64, 36));
  EXPECT_EQ(centreOf(layer), qRgb(255, 0, 0));

  layer.player().play();
  ASSERT_TRUE(waitFor([&] { return layer.framesShown() > 0; })) << layer.player().errorMessage();
  EXPECT_NE(centreOf(layer), qRgb(255, 0, 0));

  // The next item starts from its own cover (a plain path here), not the last item's picture.
  view.setResource(clipWithCover((dir_ / "cover.png").string()), 0, false);
  // Checked before the loop runs again, so setResource() itself must have dropped the last frame.
  EXPECT_TRUE(layer.currentFrame().isNull());
  EXPECT_EQ(centreOf(layer), qRgb(255, 0, 0));
}

TEST_F(CoverTest, AMissingOrUnreadableCoverLeavesThePictureBlack) {
  PlayerView view;
  view.resize(320, 180);
  // Three ways to have no cover: a path to no file, a file that is not an image, and an empty
  // string.
  for (const std::string& cover : {(dir_ / "absent.png").string(), media().notMedia().string(), std::string()}) {
    view.setResource(clipWithCover(cover), 0, false);
    EXPECT_TRUE(view.playerLayer()->cover().isNull()) << cover;
    EXPECT_EQ(centreOf(*view.playerLayer()), qRgb(0, 0, 0)) << cover;
  }
}

}  // namespace
}  // namespace host::testing
