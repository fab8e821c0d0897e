/*
 * Tests video playback through a whole window: an app-side controller sends commands to the host's
 * plug-ins, and the pictures arrive in a surface widget that the engine has laid out. Playback
 * runs on the real clock and on threads of its own, so the tests wait in pumpUntil() for a
 * condition and fail if its time limit passes. watch() turns a future into an outcome that such a
 * condition can poll. The clip comes as an HLS stream from the local server or straight from its
 * file.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <memory>

#include "devserver/dev_server.h"
#include "engine/codec/standard_method_codec.h"
#include "engine/media/video_player.h"
#include "engine/qt/view_controller.h"
#include "engine/widgets/widgets.h"
#include "host/generated_plugin_registrant.h"
#include "host/media/video_surface.h"
#include "tests/host/media/media_test_support.h"
#include "tests/host/player/test_media.h"

namespace host::media::testing {
namespace {

using namespace std::chrono_literals;
using engine::media::VideoPlayer;
using engine::media::VideoPlayerController;
using player::testing::MediaServer;
using player::testing::TestMedia;
using Clock = std::chrono::steady_clock;

double seconds(engine::Duration duration) { return std::chrono::duration<double>(duration).count(); }

// The host's window engine with every plug-in, the sample back-end serving the generated clip
// and its HLS playlists (which need the Referer), and the app's controllers on the engine's
// channels.
class VideoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mediaTestApp();
    server_ = std::make_unique<devserver::DevServer>(
        devserver::DevServerOptions{.mediaDir = TestMedia::get().dir, .mediaReferer = MediaServer::kReferer});
    server_->start();
    window_ = std::make_unique<engine::ViewController>(engine::ViewControllerOptions{.appLibrary = std::nullopt});
    // The controllers reach the host over this window's messengers, so the plug-ins have to be
    // registered before the first initialize().
    RegisterGeneratedPlugins(*window_);
    window_->resize(400, 700);
    window_->show();
  }
  void TearDown() override {
    // The window goes before the server, so whatever in it still reads from the server ends first.
    window_.reset();
    server_.reset();
  }

  // The default is the Referer the server asks for; passing another one is how a test gets the
  // stream refused.
  std::shared_ptr<VideoPlayerController> hlsController(std::string referer = MediaServer::kReferer) {
    return VideoPlayerController::networkUrl(server_->rootUrl() + "media/master.m3u8",
                                             {.httpHeaders = {{"Referer", std::move(referer)}},
                                              .messenger = &window_->messengers().app()});
  }
  bool initialize(const std::shared_ptr<VideoPlayerController>& controller) {
    auto outcome = watch(controller->initialize());
    // False for a timeout as well as for an error; the error is looked at only once the future has
    // ended.
    return pumpUntil([&] { return outcome->done; }) && !outcome->error;
  }
  void show(engine::ViewRef view) {
    window_->setRootView(std::move(view));
    // Rendered at once, so that surfaces() finds the new widgets right after show().
    window_->renderFrame();
  }
  std::vector<VideoSurface*> surfaces() const {
    // By name: the surface has no meta-object of its own to find it by type.
    std::vector<VideoSurface*> found;
    // The cast gives null for a widget that has the name but not the type, and the null stays in
    // the list; its size therefore counts names.
    for (QWidget* widget : window_->findChildren<QWidget*>("videoSurface")) found.push_back(dynamic_cast<VideoSurface*>(widget));
    return found;
  }
  // The share of non-black pixels in the top `height` rows of the window.
  double litShare(int height) {
    // Samples every fourth pixel both ways: a 400 by 300 picture gives 100 * 75 = 7500 points, the
    // number it divides by. Grey levels up to 40 of 255 count as black.
    const QImage picture = window_->grab(QRect(0, 0, window_->width(), height)).toImage();
    int lit = 0;
    for (int y = 0; y < picture.height(); y += 4)
      for (int x = 0; x < picture.width(); x += 4) lit += qGray(picture.pixel(x, y)) > 40;
    return lit / (picture.width() / 4.0 * (picture.height() / 4.0));
  }

  std::unique_ptr<devserver::DevServer> server_;
  std::unique_ptr<engine::ViewController> window_;
};

TEST_F(VideoWindowTest, HlsStreamPlaysIntoTheViewAndSeeksToTheAskedSecond) {
  auto controller = hlsController();
  ASSERT_TRUE(initialize(controller)) << controller->value().errorDescription.value_or("");
  const auto& value = controller->value();
  EXPECT_TRUE(value.isInitialized);
  EXPECT_NEAR(seconds(value.duration), TestMedia::kDuration, 0.1);
  EXPECT_EQ(value.size, (engine::Size{320, 240}));
  EXPECT_DOUBLE_EQ(value.aspectRatio(), 320.0 / 240.0);

  show(engine::Column({.children = {engine::SizedBox({.height = 300, .child = VideoPlayer(controller)})}}));
  // An ASSERT, because the checks below index the list.
  ASSERT_EQ(surfaces().size(), 1u);
  controller->play().ignore();
  // Pictures reach the view where the layout put it, and the position moves on the clock.
  ASSERT_TRUE(pumpUntil([&] { return surfaces()[0]->framesPainted() > 5 && seconds(controller->value().position) >= 0.5; }));
  EXPECT_TRUE(controller->value().isPlaying);
  // The width is the window's and the height the box's. 400 by 300 has the clip's own 4:3 shape,
  // so the picture can fill it without bars.
  EXPECT_EQ(surfaces()[0]->geometry().size(), QSize(400, 300));
  // The test pattern fills the view, and moves; below it the window shows its own white.
  EXPECT_GT(litShare(300), 0.5);
  const QImage earlier = window_->grab(QRect(0, 0, 400, 300)).toImage();
  // At least four more paintings must pass between the two pictures, which gives the pattern time
  // to change.
  const int painted = surfaces()[0]->framesPainted();
  ASSERT_TRUE(pumpUntil([&] { return surfaces()[0]->framesPainted() > painted + 3; }));
  EXPECT_NE(window_->grab(QRect(0, 0, 400, 300)).toImage(), earlier);
  EXPECT_EQ(window_->grab(QRect(200, 600, 1, 1)).toImage().pixelColor(0, 0), QColor(Qt::white));

  auto seek = watch(controller->seekTo(2s));
  ASSERT_TRUE(pumpUntil([&] { return seek->done; }));
  EXPECT_FALSE(seek->error);
  // Asked for while the clip may still be playing, so the position can already be a little past 2
  // s; the tolerance of 0.15 s leaves room for that.
  auto position = watch(controller->position());
  ASSERT_TRUE(pumpUntil([&] { return position->done; }));
  // The outer optional says that the future ended with a value; the inner one can be empty, as it
  // is for a disposed controller in the two-player test.
  ASSERT_TRUE(position->value && *position->value);
  EXPECT_NEAR(seconds(**position->value), 2.0, 0.15);

  ASSERT_TRUE(pumpUntil([&] { return controller->value().isCompleted; }));
  EXPECT_FALSE(controller->value().isPlaying);
  EXPECT_EQ(controller->value().position, controller->value().duration);
}

TEST_F(VideoWindowTest, DoubleSpeedHalvesTheWallTime) {
  auto controller = hlsController();
  ASSERT_TRUE(initialize(controller));
  show(VideoPlayer(controller));
  controller->setPlaybackSpeed(2.0).ignore();
  controller->play().ignore();
  // The clock starts only when the position has begun to move, so the time taken to get going is
  // not measured. What was played by then is taken off through "from".
  ASSERT_TRUE(pumpUntil([&] { return controller->value().position > 0s; }));
  const auto started = Clock::now();
  const double from = seconds(controller->value().position);
  ASSERT_TRUE(pumpUntil([&] { return controller->value().isCompleted; }));
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  // With 2.8 s left, double speed takes about 1.4 s, and anything between 1.12 s and 2.24 s
  // passes. Normal speed would take 2.8 s and fail.
  const double played = TestMedia::kDuration - from;
  // Twice as fast as the item's own time; a busy machine can only make it later, never sooner.
  EXPECT_GT(wall, played * 0.4);
  EXPECT_LT(wall, played * 0.8);
}

TEST_F(VideoWindowTest, TwoPlayersPlayAtOnceAndDisposeWithoutLeavingThreads) {
  // A first player warms up what stays for the process (Qt's device lists, the server's pool).
  {
    auto warmUp = hlsController();
    ASSERT_TRUE(initialize(warmUp));
    auto gone = watch(warmUp->dispose());
    ASSERT_TRUE(pumpUntil([&] { return gone->done; }));
  }
  // Counted after the warm-up is disposed: lasting threads that first started with the two players
  // below would otherwise look like threads left behind.
  const int before = threadCount();

  auto first = hlsController();
  // One player reads the stream and the other the file, so both kinds of source are in use at the
  // same time.
  auto second = VideoPlayerController::file(TestMedia::get().mp4().string(), {.messenger = &window_->messengers().app()});
  ASSERT_TRUE(initialize(first));
  ASSERT_TRUE(initialize(second));
  ASSERT_NE(first->playerId(), second->playerId());
  show(engine::Column({.children = {engine::SizedBox({.height = 200, .child = VideoPlayer(first)}),
                                    engine::SizedBox({.height = 200, .child = VideoPlayer(second)})}}));
  ASSERT_EQ(surfaces().size(), 2u);
  first->play().ignore();
  second->play().ignore();
  ASSERT_TRUE(pumpUntil([&] {
    return seconds(first->value().position) >= 0.5 && seconds(second->value().position) >= 0.5 &&
           surfaces()[0]->framesPainted() > 3 && surfaces()[1]->framesPainted() > 3;
  }));
  // Shows that playing does add threads; without this, the return to the old count below would
  // prove nothing.
  EXPECT_GT(threadCount(), before);

  auto firstGone = watch(first->dispose());
  auto secondGone = watch(second->dispose());
  ASSERT_TRUE(pumpUntil([&] { return firstGone->done && secondGone->done; }));
  // The players' threads are joined at dispose; the server's connection threads end with the
  // connections.
  EXPECT_TRUE(pumpUntil([&] { return threadCount() <= before; }, 10s)) << threadNames() << "; " << before << " before";
  // A disposed controller refuses further work.
  auto late = watch(first->position());
  ASSERT_TRUE(pumpUntil([&] { return late->done; }));
  ASSERT_TRUE(late->value);
  EXPECT_FALSE(*late->value);
}

TEST_F(VideoWindowTest, BadSourcesEndInAnErrorStateNeverAFreeze) {
  struct Case {
    const char* name;
    std::shared_ptr<VideoPlayerController> controller;
  };
  // The four controllers exist together and are initialised one after another, so a failed one is
  // still there while the next is tried.
  const Case cases[] = {
      {"without the Referer the host refuses", hlsController("https://elsewhere.test/")},
      {"not a video", VideoPlayerController::file(TestMedia::get().notMedia().string(), {.messenger = &window_->messengers().app()})},
      {"missing file", VideoPlayerController::file("/nonexistent/clip.mp4", {.messenger = &window_->messengers().app()})},
      {"refused protocol", VideoPlayerController::networkUrl("ftp://127.0.0.1/clip.mp4", {.messenger = &window_->messengers().app()})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto outcome = watch(c.controller->initialize());
    // An initialize() that does not end fails here when pumpUntil() reaches its limit of twenty
    // seconds, with the case's name in the message.
    ASSERT_TRUE(pumpUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->error);
    EXPECT_FALSE(c.controller->value().isInitialized);
    // An ASSERT, since errorDescription is dereferenced afterwards and has to hold a text.
    ASSERT_TRUE(c.controller->value().hasError());
    EXPECT_FALSE(c.controller->value().errorDescription->empty());
  }
}

}  // namespace
}  // namespace host::media::testing
