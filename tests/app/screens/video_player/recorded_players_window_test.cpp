/*
 * Opens the players in a real window over the home page and measures what is drawn, from the
 * rectangles of views and from the pixels of a grab. Opening signs in, moves to the screen and
 * waits until it rests at the window's top left, since a rectangle read during the transition
 * would be off. The tests then wait for the picture, the error text or the web page before they
 * measure, because these come later than the screen itself.
 */
#include <gtest/gtest.h>

#include "app/helpers/page_route.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/screens/video_player/web_view_player.h"
#include "app/ui/video_player/action_row.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/video_player/stream_window_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::byType;
using engine::find::text;

// The recorded players in the real window, playing the devserver's stream.
class RecordedPlayersWindowTest : public testing::StreamWindowFixture {
 protected:
  // Measured once the page has come in.
  template <class Screen>
  void openOverHome(std::shared_ptr<Screen> screen) {
    signInToHome();
    moveTo(driver->element(byType<Home>()), std::move(screen));
    ASSERT_TRUE(driver->waitFor(byType<Screen>()));
    ASSERT_TRUE(driver->pumpUntil([&] { return driver->rectOf(byType<Screen>()).topLeft() == QPoint(0, 0); })) << "the page has come in";
  }
};

TEST_F(RecordedPlayersWindowTest, TheRecordedPlayerDrawsTheVideoFullWidthAboveItsTitleAndActions) {
  RecordedVideoPlayerArgs args;
  args.model.id = "710";
  args.model.title = "Motion in a plane";
  args.model.url = stream();
  // The class keyword makes the name mean the type even where a function or variable of the same
  // name is in scope.
  openOverHome(std::make_shared<class RecordedVideoPlayer>(args));
  const QRect video = drawnVideo();
  // An empty rectangle means that no single video surface came, or that its picture never became
  // colourful enough to be the test pattern.
  ASSERT_FALSE(video.isEmpty()) << driver->dumpTree();
  EXPECT_EQ(video.width(), controller->width());
  // A 16:9 box over the full width: a window 400 wide gives 225. The 2 pixels leave room for
  // rounding.
  EXPECT_NEAR(video.height(), controller->width() * 9.0 / 16.0, 2);
  ASSERT_TRUE(driver->waitFor(text("Motion in a plane")));
  const QRect title = driver->rectOf(text("Motion in a plane"));
  EXPECT_GT(title.top(), video.bottom());
  EXPECT_GT(driver->rectOf(byType<ActionRow>()).top(), title.bottom());
  // The picture is saved only when the variable is set; the test's result does not depend on it.
  if (const char* shot = std::getenv("BF_RECORDED_PLAYER_SHOT")) driver->grab().save(shot);
}

TEST_F(RecordedPlayersWindowTest, AVideoThatCannotPlayShowsItsErrorInTheVideoArea) {
  RecordedVideoPlayerArgs args;
  args.model.id = "711";
  args.model.title = "Missing lesson";
  args.model.url = server.rootUrl() + "liveclasses/stream/missing.m3u8";
  openOverHome(std::make_shared<class RecordedVideoPlayer>(args));
  ASSERT_TRUE(driver->waitFor(text("Missing lesson"), 20s));
  const QRect title = driver->rectOf(text("Missing lesson"));
  // Some text, the player's error, shows above the title where the picture would be.
  ASSERT_TRUE(driver->pumpUntil([&] {
    // Grabs the window anew in each round, so an error that comes late is still found. Every
    // second pixel is sampled from row 60 to 10 rows above the title, and one with a lightness
    // below 100 of 255 counts as text. A title at row 70 or higher up leaves no rows to scan.
    const QImage image = driver->grab();
    for (int y = 60; y < title.top() - 10; y += 2)
      for (int x = 0; x < image.width(); x += 2)
        if (image.pixelColor(x, y).lightness() < 100) return true;
    return false;
  }, 20s)) << driver->dumpTree();
}

TEST_F(RecordedPlayersWindowTest, TheGeneralPlayerPlaysInItsBox) {
  // autoPlay starts the stream without a tap, so a moving picture can come for drawnVideo to find.
  openOverHome(std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{.url = stream(), .showAppBar = false, .autoPlay = true}));
  const QRect video = drawnVideo();
  ASSERT_FALSE(video.isEmpty()) << driver->dumpTree();
  EXPECT_EQ(video.width(), controller->width());
  EXPECT_NEAR(video.height(), controller->width() * 9.0 / 16.0, 2);
}

TEST_F(RecordedPlayersWindowTest, TheWebPagePlayerShowsThePageAboveTheTitleAndFillsTheWindowInFullScreen) {
  WebViewPlayerArgs args;
  args.model.id = "708";
  args.model.title = "Vectors";
  args.model.url = server.rootUrl() + "stream/embed?url=" + stream();
  openOverHome(std::make_shared<class WebViewPlayer>(args));
  ASSERT_TRUE(driver->waitFor(byType<engine::WebView>(), 20s)) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(text("Vectors")));
  const QRect page = driver->rectOf(byType<engine::WebView>());
  EXPECT_EQ(page.width(), controller->width());
  EXPECT_NEAR(page.height(), controller->width() * 9.0 / 16.0, 2);
  EXPECT_GT(driver->rectOf(text("Vectors")).top(), page.bottom());

  driver->tap(engine::find::byKey(engine::ValueKey<std::string>("web-view-player-full-screen")));
  ASSERT_TRUE(driver->waitUntilGone(text("Vectors")));
  // Half the height tells the two layouts apart: in a window of 400 by 800 the 16:9 page is 225
  // high and would not pass 400. The wait covers a layout that follows later than the title's
  // leaving.
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->rectOf(byType<engine::WebView>()).height() > controller->height() / 2; }));
}

}  // namespace
}  // namespace app
