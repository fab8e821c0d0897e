#include <gtest/gtest.h>

#include <QImage>

#include "app/firebase/firebase_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/video_player/live_players/live_video_player_screen.h"
#include "app/ui/live/live_class_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/video_player/stream_window_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::byType;

// The live players in the real window, playing the devserver's stream, with the student signed
// in to the database.
class LivePlayerWindowTest : public testing::StreamWindowFixture {
 protected:
  // Signed in through the screens, then the class opened over the home as its opener does.
  void openOverHome(engine::ViewRef screen) {
    signInToHome();
    signInToTheDatabase("101");
    moveTo(driver->element(byType<Home>()), std::move(screen));
  }

  models::Json viewerMark(const std::string& key) {
    auto read = FirebaseHelper().dynamicReference().child("LiveViewData").child(key).child("101").get();
    EXPECT_TRUE(driver->pumpUntil([&] { return read.isReady(); }));
    return read.get().value();
  }
};

TEST_F(LivePlayerWindowTest, TheStreamPlaysAboveTheBadgeAndTheViewerIsMarkedWhileTheClassIsOpen) {
  models::LiveVideoPlayerModel model;
  model.id = "807";
  model.title = "Live stream";
  model.url = server.rootUrl() + "liveclasses/stream/index.m3u8?session=807";
  model.recordingSchedule = "rs-807";
  model.liveRewindEnable = "0";
  model.chatStatus = "1";
  openOverHome(std::make_shared<LiveVideoPlayerScreen>(model));
  ASSERT_TRUE(driver->waitFor(byType<LiveBadge>(), 20s)) << driver->dumpTree();

  // Pictures of the stream reach the view, full width, 16:9 at the top of the page.
  const QRect video = drawnVideo();
  ASSERT_FALSE(video.isEmpty()) << "the stream's test pattern is drawn";
  EXPECT_EQ(video.width(), controller->width());
  EXPECT_NEAR(video.height(), controller->width() * 9.0 / 16.0, 2);
  const QImage earlier = driver->grab().copy(video);
  EXPECT_TRUE(driver->pumpUntil([&] { return driver->grab().copy(video) != earlier; }, 10s)) << "the picture moves";
  const QRect badge = driver->rectOf(byType<LiveBadge>());
  EXPECT_GE(badge.top(), video.bottom());
  EXPECT_EQ(viewerMark("rs-807"), models::Json(true));
  // The class's chat fills the page below: its header, then the input at the bottom.
  ASSERT_TRUE(driver->waitFor(engine::find::text("Live Chat")));
  const QRect header = driver->rectOf(engine::find::text("Live Chat"));
  const QRect input = driver->rectOf(engine::find::text("Type your doubts here"));
  EXPECT_GT(header.top(), badge.bottom());
  EXPECT_GT(input.top(), header.bottom());
  EXPECT_GT(input.bottom(), controller->height() - 80);
  if (const char* shot = std::getenv("BF_LIVE_PLAYER_SHOT")) driver->grab().save(shot);

  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->pumpUntil([&] { return !driver->exists(byType<LiveBadge>()); }));
  EXPECT_TRUE(driver->pumpUntil([&] { return viewerMark("rs-807").is_null(); })) << "closing removes the mark";
}

TEST_F(LivePlayerWindowTest, AStreamThatCannotPlayShowsItsErrorInWhiteOverTheVideo) {
  models::LiveVideoPlayerModel model;
  model.id = "807";
  model.title = "Missing stream";
  model.url = server.rootUrl() + "liveclasses/missing/index.m3u8";
  model.recordingSchedule = "";
  model.liveRewindEnable = "0";
  openOverHome(std::make_shared<LiveVideoPlayerScreen>(model));
  const auto error = engine::find::byPredicate("the player's error", [](const engine::Element& e) {
    const auto* text = dynamic_cast<const engine::Text*>(&e.view());
    return text && !text->data.empty() && text->style && text->style->color == engine::Colors::white &&
           text->textAlign == engine::TextAlign::center;
  });
  ASSERT_TRUE(driver->waitFor(error, 30s)) << driver->dumpTree();
  // In the 16:9 player at the top, under the app bar.
  const QRect shown = driver->rectOf(error);
  EXPECT_LT(shown.center().y(), 56 + controller->width() * 9 / 16);
  const QImage picture = driver->grab().copy(shown);
  int light = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) light += qGray(picture.pixel(x, y)) > 200;
  EXPECT_GT(light, 10) << "white letters on the black video";
}

// The named icon (named icons share code point 0).
engine::Finder iconNamed(std::string name) {
  return engine::Finder("icon " + name, [name](const engine::Element& e) {
    const auto* icon = dynamic_cast<const engine::Icon*>(&e.view());
    return icon && icon->icon.name == name;
  });
}

TEST_F(LivePlayerWindowTest, InFullScreenTheChatOpensOverTheVideo) {
  controller->resize(1280, 720);
  models::LiveVideoPlayerModel model;
  model.id = "807";
  model.title = "Live stream";
  model.url = server.rootUrl() + "liveclasses/stream/index.m3u8?session=807";
  model.recordingSchedule = "rs-807";
  model.liveRewindEnable = "0";
  model.chatStatus = "1";
  openOverHome(std::make_shared<LiveVideoPlayerScreen>(model));
  ASSERT_TRUE(driver->waitFor(byType<LiveBadge>(), 20s)) << driver->dumpTree();
  ASSERT_TRUE(driver->pumpUntil([&] { return videoSurface() != nullptr; }));

  // The controls come with a touch of the video; their full-screen button leaves the panel out.
  if (!driver->exists(iconNamed("fullscreen"))) driver->tapAt(videoSurface()->mapTo(controller.get(), videoSurface()->rect().center()));
  ASSERT_TRUE(driver->waitFor(iconNamed("fullscreen")));
  driver->tap(iconNamed("fullscreen"));
  ASSERT_TRUE(driver->waitUntilGone(byType<LiveBadge>()));
  const QRect video = videoRect();
  EXPECT_EQ(video.size(), QSize(1280, 720));
  ASSERT_TRUE(driver->waitFor(iconNamed("chat")));
  const QRect chatButton = driver->rectOf(iconNamed("chat"));
  EXPECT_TRUE(video.contains(chatButton));
  if (driver->exists(iconNamed("fullscreen_exit"))) {
    EXPECT_FALSE(chatButton.intersects(driver->rectOf(iconNamed("fullscreen_exit")))) << "both buttons can be reached";
  }

  // Opened, the chat is a column at the right edge over the picture with its input under it.
  driver->tap(iconNamed("chat"));
  ASSERT_TRUE(driver->waitFor(iconNamed("close")));
  ASSERT_TRUE(driver->waitFor(byType<engine::TextField>()));
  const QRect input = driver->rectOf(byType<engine::TextField>());
  EXPECT_TRUE(video.contains(input));
  EXPECT_GT(input.left(), video.width() * 0.6);
  // The compact mode selector under the close button leaves the picture free.
  ASSERT_TRUE(driver->waitFor(byType<engine::DropdownButton<std::string>>()));
  EXPECT_LT(driver->rectOf(byType<engine::DropdownButton<std::string>>()).right(), video.width() * 0.2);
  if (const char* shot = std::getenv("BF_LIVE_PLAYER_SHOT")) driver->grab().save(shot);
}

}  // namespace
}  // namespace app
