/*
 * Draws player views in an offscreen Qt window and checks where they land and which colours they
 * paint. Each test hands a view to show(), which lays it out and renders some frames. placeOf then
 * turns a finder into a rectangle in window coordinates, and a grab of the window supplies the
 * pixels for those same coordinates. The Qt application has to exist before the window, and the
 * window is closed before the configuration is reset.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <filesystem>

#include "app/screens/video_player/video_qualities_popup.h"
#include "app/ui/av_player/av_player_controls.h"
#include "app/ui/av_player/av_player_view.h"
#include "app/ui/live/live_class_views.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "engine/codec/binary_messenger.h"
#include "engine/nav/application.h"
#include "engine/qt/renderer.h"
#include "engine/qt/view_controller.h"
#include "engine/testing/finder.h"
#include "engine/widgets/widgets.h"
#include "tests/app/config/test_edition.h"
#include "tests/engine/qt/qt_test_app.h"

namespace app {
namespace {

using namespace engine;

// The player's screens in a real (offscreen) window.
class PlayerWindowTest : public ::testing::Test {
 protected:
  // The order is fixed: Qt allows no widget before its application exists, and the configuration
  // is fresh before the views that are built under it.
  void SetUp() override {
    engine::testing::qtTestApp();
    testing::freshBrightfenConfig();
    controller = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
  }
  void TearDown() override {
    controller.reset();
    FlavorConfig::resetForTesting();
  }
  // Several rounds of events and frames let work that one frame queues be taken up by the next.
  // The last call delivers what the final frame has posted, so positions are read from a settled
  // layout.
  void show(ViewRef page, int width, int height) {
    controller->resize(width, height);
    controller->show();
    controller->setRootView(Application({.home = Scaffold({.body = std::move(page)})}));
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      controller->renderFrame();
    }
    QCoreApplication::processEvents();
  }
  // An empty rectangle stands for both "not found" and "found but without a widget". Tests that
  // compare positions check for it first, since its zeros could satisfy a comparison by chance.
  QRect placeOf(const Finder& finder) {
    auto found = finder.evaluate(controller->owner().root());
    if (found.empty()) return {};
    QWidget* widget = controller->renderer().widgetFor(*found.front());
    if (!widget) return {};
    return QRect(widget->mapTo(controller.get(), QPoint(0, 0)), widget->size());
  }
  // QRect's bottom and right are the last pixels inside it, so the loops include them. An empty
  // rectangle has no pixels and gives false. The match is exact, so a softened edge of a letter
  // already counts as ink.
  static bool hasInk(const QImage& image, const QRect& area, QColor ground) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixelColor(x, y) != ground) return true;
    return false;
  }
  // Starts from white, so an empty or plain white area gives white. For text the darkest pixel is
  // the middle of a stroke, free of the blending at its edges.
  static QColor darkest(const QImage& image, const QRect& area) {
    QColor dark = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixelColor(x, y).lightness() < dark.lightness()) dark = image.pixelColor(x, y);
    return dark;
  }
  // The contrast ratio of a colour against white, by the relative luminance of sRGB colours.
  static double contrastWithWhite(QColor colour) {
    // White gives 1.05 / 1.05 = 1 and black gives 1.05 / 0.05 = 21. A result of 4.5 needs a
    // luminance of about 0.18 or less.
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance =
        0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    return 1.05 / (luminance + 0.05);
  }
  std::unique_ptr<ViewController> controller;
};

TEST_F(PlayerWindowTest, TheQualitySheetDrawsItsRowsLastQualityFirst) {
  // Given as Audio, 144p, 720p; the sheet has to draw them in reverse, with 720p at the top and
  // Audio at the bottom.
  VideoQualitiesPopupFields fields{.qualityLinks = std::vector<models::RecordedVideoQualityModel>{
                                       {"Audio", "a"}, {"144p", "b"}, {"720p", "c"}},
                                   .playerModel = models::VideoPlayerModel{}};
  show(std::make_shared<VideoQualitiesPopup>(fields), 400, 800);
  const QImage image = controller->grab().toImage();
  const QRect header = placeOf(find::text("Select Quality"));
  const QRect first = placeOf(find::text("720p")), second = placeOf(find::text("144p")), last = placeOf(find::text("Audio"));
  ASSERT_FALSE(first.isEmpty());
  EXPECT_GT(first.top(), header.bottom());
  EXPECT_GT(second.top(), first.bottom());
  EXPECT_GT(last.top(), second.bottom());
  EXPECT_GE(header.left(), 30);
  for (const QRect& row : {header, first, second, last}) EXPECT_TRUE(hasInk(image, row, Qt::white));
  // The grey heading reads on the white sheet: its strokes stand out from white by the ratio
  // that body text needs (4.5 to 1), which the palette's light grey does not reach.
  EXPECT_GE(contrastWithWhite(darkest(image, header)), 4.5);
}

TEST_F(PlayerWindowTest, TheControlsBarsFollowTheWindowsShape) {
  MessengerPair messengers;  // no host: the controls only draw
  auto video = media::VideoPlayerController::networkUrl("https://cdn.test/a.m3u8", {.messenger = &messengers.app()});
  // The bars are 47 high when the window is wider than tall and 30 when it is taller than wide.
  struct Case {
    int width, height, bar;
  } cases[] = {{1200, 800, 47}, {800, 1200, 30}};
  for (const auto& c : cases) {
    show(std::make_shared<CustomCupertinoControls>(CustomCupertinoControlsOptions{.controller = video}), c.width, c.height);
    const QRect top = placeOf(find::byKey(ValueKey<std::string>("player-top-bar")));
    const QRect bottom = placeOf(find::byKey(ValueKey<std::string>("player-bottom-bar")));
    EXPECT_EQ(top.height(), c.bar);
    EXPECT_EQ(bottom.height(), c.bar);
    // The bars must not overlap, which also shows that both were found.
    EXPECT_LT(top.bottom(), bottom.top());
    EXPECT_GE(top.top(), 5);
    EXPECT_EQ(placeOf(find::text("00:00")).isEmpty(), false);
  }
}

TEST_F(PlayerWindowTest, TheNativeLiveViewIsABlackBoxWithItsNote) {
  show(std::make_shared<AVPlayerView>(AVPlayerViewOptions{.url = "https://live.test/a.m3u8",
                                                          .controller = std::make_shared<AVPlayerController>()}),
       400, 800);
  const QImage image = controller->grab().toImage();
  const QRect note = placeOf(find::text("AVPlayer only supported on iOS"));
  ASSERT_FALSE(note.isEmpty());
  EXPECT_TRUE(hasInk(image, note, Qt::black));
  // A point at the left edge, halfway down the 800 high window and away from the note: the black
  // has to reach the edges and not just lie behind the text.
  EXPECT_EQ(image.pixelColor(5, 400), QColor(Qt::black));
}

TEST_F(PlayerWindowTest, TheLiveControlsPutGoLiveBottomRightAndThePreviewRightOfCentre) {
  engine::MessengerPair messengers;
  // The far end of the channel answers each call with success, so the controller meets a willing
  // player without a native one. Both ends must use the same channel name.
  MethodChannel host("av_player", messengers.host());
  host.setMethodCallHandler([](const MethodCall&, MethodResult result) { result.success(); });
  auto player = std::make_shared<AVPlayerController>();
  player->bindChannel(std::make_unique<MethodChannel>("av_player", messengers.app()));
  player->rewindEnabled = true;
  player->setInitialized();
  // The first value is shown as the current time and the third as the end: 100 s reads 01:40 and
  // 200 s reads 03:20.
  player->report(100, 0, 200, 0);
  // The box is 640 by 360 in a taller window, so 320 is its middle and a top beyond 250 lies in
  // its lower third.
  show(SizedBox({.width = 640, .height = 360,
                 .child = Container({.color = Colors::black,
                                     .child = std::make_shared<AVPlayerControls>(AVPlayerControlsOptions{.controller = player, .rewindEnabled = true})})}),
       640, 800);
  const QRect goLive = placeOf(find::text("GO LIVE"));
  const QRect times = placeOf(find::text("01:40 / 03:20"));
  ASSERT_FALSE(goLive.isEmpty());
  ASSERT_FALSE(times.isEmpty());
  EXPECT_GT(goLive.left(), 320);
  EXPECT_GT(goLive.top(), 250);
  EXPECT_LT(times.left(), 320);
  // Both labels belong to one line; 12 pixels allow for their different heights.
  EXPECT_NEAR(goLive.center().y(), times.center().y(), 12);
  const QImage image = controller->grab().toImage();
  EXPECT_TRUE(hasInk(image, goLive, Qt::black));
}

TEST_F(PlayerWindowTest, TheLiveBadgeIsARedDotBeforeItsWord) {
  show(Column({.children = {std::make_shared<LiveBadge>()}}), 400, 800);
  const QRect word = placeOf(find::text("Live"));
  ASSERT_FALSE(word.isEmpty());
  const QImage image = controller->grab().toImage();
  // Looks through the strip to the left of the word, at the word's own height, for one clearly red
  // pixel. The dot's exact place, size and shade are left open.
  bool red = false;
  for (int x = 0; x < word.left(); ++x)
    for (int y = word.top(); y <= word.bottom(); ++y)
      if (image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80) red = true;
  EXPECT_TRUE(red);
}

}  // namespace
}  // namespace app
