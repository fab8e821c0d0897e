#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QImage>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/config/edition_settings.h"
#include "app/helpers/page_route.h"
#include "app/screens/video_player/live_players/live_rewind_video_player_screen.h"
#include "app/screens/video_player/live_players/live_youtube_player.h"
#include "app/screens/video_player/live_players/web_live_players.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/screens/webinar/webinar.h"
#include "app/screens/zoom/zoom_web_view_screen.h"
#include "app/ui/state_views.h"
#include "app/ui/av_player/av_player_view.h"
#include "app/ui/live/comment_card.h"
#include "app/ui/live/live_chats.h"
#include "app/ui/live/live_class_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

// The live players that show a web page or the platform's live bridge, in the real window
// against the devserver, with the student signed in to the database.
class WebLivePlayerWindowTest : public testing::RealWindowFixture {
 protected:
  void SetUp() override {
    // The web engine shares its GL contexts with the window's; this must precede the app.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    RealWindowFixture::SetUp();
    EditionSettings settings = EditionSettings::current();
    settings.streamEmbedHost = server.rootUrl() + "stream/";
    EditionSettings::install(settings);
  }

  void openOverHome(engine::ViewRef screen) {
    signInToHome();
    signInToTheDatabase("101");
    moveTo(driver->element(byType<Home>()), std::move(screen));
  }

  // The web view of the open player (the home below may hold pages of its own).
  void usePlayer(engine::Finder player) { player_ = std::move(player); }
  engine::Finder screenPage() const { return engine::descendantOf(*player_, byType<engine::WebView>()); }
  QRect pageRect() const { return driver->rectOf(screenPage()); }
  // Its native view: the one drawn where the player's web view is.
  QWebEngineView* page() const {
    if (!driver || !driver->exists(screenPage())) return nullptr;
    const QRect wanted = pageRect();
    for (auto* view : controller->findChildren<QWebEngineView*>())
      if (view->isVisible() && QRect(view->mapTo(controller.get(), QPoint(0, 0)), view->size()) == wanted) return view;
    return nullptr;
  }
  // The address the player gave its web view.
  std::string pageAddress() { return static_cast<const engine::WebView&>(driver->element(screenPage()).view()).url; }
  // The page's text once its load has finished; empty until then.
  std::string pageText() {
    auto result = std::make_shared<std::optional<QString>>();
    page()->page()->toPlainText([result](const QString& text) { *result = text; });
    driver->pumpUntil([&] { return result->has_value(); }, 5s);
    return result->value_or(QString()).toStdString();
  }
  bool pageShows(const std::string& part) {
    return driver->pumpUntil([&] { return page() && pageText().find(part) != std::string::npos; }, 30s);
  }
  // The share of sampled pixels of `area` darker than `level` in every channel.
  double darkShare(const QRect& area, int level = 40) {
    const QImage picture = driver->grab().copy(area);
    int dark = 0, seen = 0;
    for (int y = 0; y < picture.height(); y += 4)
      for (int x = 0; x < picture.width(); x += 4, ++seen) {
        const QColor c = picture.pixelColor(x, y);
        dark += std::max({c.red(), c.green(), c.blue()}) < level;
      }
    return seen ? double(dark) / seen : 0;
  }
  // Once no route around the found element is still moving.
  bool atRest(const engine::Finder& finder) { return driver->waitFor(finder); }
  bool loadingCoverShown() {
    return driver->exists(engine::descendantOf(byType<engine::Stack>(), byType<engine::CircularProgressIndicator>()));
  }
  void expectPanelBelow(const QRect& player) {
    ASSERT_TRUE(driver->waitFor(byType<LiveBadge>()));
    const QRect badge = driver->rectOf(byType<LiveBadge>());
    EXPECT_GE(badge.top(), player.bottom() - 1);
    ASSERT_TRUE(driver->waitFor(text("Live Chat")));
    EXPECT_GT(driver->rectOf(text("Live Chat")).top(), badge.bottom());
    EXPECT_GT(driver->rectOf(text("Type your doubts here")).bottom(), controller->height() - 80);
  }
  void saveShot(const char* name) {
    if (const char* folder = std::getenv("BF_LIVE_PLAYER_SHOTS")) driver->grab().save(QString(folder) + "/" + name + ".png");
  }

  std::optional<engine::Finder> player_;

  models::LiveVideoPlayerModel model(const std::string& id, const std::string& url) {
    models::LiveVideoPlayerModel made;
    made.id = id;
    made.title = "Class " + id;
    made.url = url;
    made.recordingSchedule = "rs-" + id;
    made.liveRewindEnable = "0";
    made.chatStatus = "1";
    return made;
  }
};

TEST_F(WebLivePlayerWindowTest, TheHostedPageOpensWithItsCookieAndGoesFullScreenFromItsControls) {
  auto hosted = model("801", server.rootUrl() + "zoom-link-is-not-played");
  hosted.videoPlayerUrl = server.rootUrl() + "live/player/801?room=a";
  hosted.videoPlayerToken = "&token=tok801";
  hosted.cookieKey = "lv";
  hosted.cookieValue = "801";
  usePlayer(byType<QuorvelLivePlayer>());
  openOverHome(std::make_shared<QuorvelLivePlayer>(hosted));

  // Admitted only with the cookie on the player's host and path and the token in the address.
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->exists(screenPage()); }, 20s));
  ASSERT_TRUE(atRest(screenPage()));  // the page has come in: measured where it stays
  ASSERT_TRUE(pageShows("Live: Live on the hosted page")) << pageText();
  ASSERT_TRUE(driver->pumpUntil([&] { return !loadingCoverShown(); }));
  const QRect player = pageRect();
  EXPECT_EQ(player.width(), controller->width());
  EXPECT_NEAR(player.height(), controller->width() * 9.0 / 16.0, 2);
  EXPECT_GT(player.top(), 20) << "under the app bar";
  EXPECT_TRUE(driver->pumpUntil([&] { return darkShare(player) > 0.5; }, 20s)) << "the page's dark background is drawn";
  expectPanelBelow(player);
  saveShot("hosted-page");

  // The controls come with a tap on the page; full screen is a 2:1 player with the chat button on it.
  EXPECT_FALSE(driver->exists(byKey(engine::ValueKey<std::string>("live-full-screen"))));
  driver->tap(byKey(engine::ValueKey<std::string>("live-page-tap")));
  ASSERT_TRUE(driver->waitFor(byKey(engine::ValueKey<std::string>("live-full-screen"))));
  driver->tap(byKey(engine::ValueKey<std::string>("live-full-screen")));
  ASSERT_TRUE(driver->waitUntilGone(byType<LiveBadge>()));
  const QRect full = pageRect();
  EXPECT_EQ(full.width(), controller->width());
  EXPECT_NEAR(full.height(), controller->width() / 2.0, 2);
  // A portrait window keeps the app bar; the player is centred in the height below it.
  const int barBottom = driver->rectOf(byType<engine::AppBar>()).bottom();
  EXPECT_NEAR(full.top() - barBottom, controller->height() - full.bottom(), 3);
  EXPECT_TRUE(driver->pumpUntil([&] { return darkShare(full) > 0.5; }, 20s)) << "the page is still shown";
  ASSERT_TRUE(driver->waitFor(byType<LiveChats>()));
  EXPECT_TRUE(full.contains(driver->rectOf(byType<LiveChats>()).center()));
  saveShot("hosted-page-full-screen");
}

// The webinar's page script, its handler and the page's own origin, on the real web engine: the
// player page's "Remove me" posts the session message, which shows and closes the screen.
TEST_F(WebLivePlayerWindowTest, TheWebinarPagesOwnMessageClosesTheWebinar) {
  usePlayer(byType<Webinar>());
  openOverHome(std::make_shared<Webinar>(server.rootUrl() + "webinar/webinar-player?webinarId=rs-814&name=Asha"));
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->exists(screenPage()); }, 20s));
  ASSERT_TRUE(atRest(screenPage()));
  ASSERT_TRUE(pageShows("Watching as Asha")) << pageText();
  ASSERT_TRUE(driver->pumpUntil([&] { return !driver->exists(byType<Loading>()); }, 20s)) << "the overlay goes after the load";
  EXPECT_EQ(pageRect().width(), controller->width());
  page()->page()->runJavaScript("document.getElementById('webinar-user-kicked').click()");
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->exists(text("You have been removed from the webinar.")); }, 20s));
  ASSERT_TRUE(driver->waitUntilGone(byType<Webinar>()));
}

// The meeting join page in the app's web view, joined under the student's name.
TEST_F(WebLivePlayerWindowTest, TheMeetingScreenShowsTheJoinPage) {
  EditionSettings settings = EditionSettings::current();
  settings.meetingJoinPageUrl = server.rootUrl() + "meeting/join";
  EditionSettings::install(settings);
  usePlayer(byType<ZoomWebViewScreen>());
  openOverHome(std::make_shared<ZoomWebViewScreen>("8020", "pw&802"));
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->exists(screenPage()); }, 20s));
  ASSERT_TRUE(atRest(screenPage()));
  ASSERT_TRUE(pageShows("Meeting 8020")) << pageText();
  EXPECT_NE(pageAddress().find("password=pw%26802"), std::string::npos) << pageAddress();
  EXPECT_EQ(pageRect().width(), controller->width());
}

TEST_F(WebLivePlayerWindowTest, TheEmbedPageTakesTheStreamAndItsFullScreenHidesThePanel) {
  const std::string stream = server.rootUrl() + "live/TimeShift/index.m3u8?a=1&b=2";
  usePlayer(byType<NewLivePlayer>());
  openOverHome(std::make_shared<NewLivePlayer>(model("806", stream)));
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->exists(screenPage()); }, 20s));
  ASSERT_TRUE(atRest(screenPage()));  // the page has come in: measured where it stays
  EXPECT_EQ(pageAddress(), NewLivePlayer::embedAddress(stream));
  ASSERT_TRUE(driver->pumpUntil([&] { return !loadingCoverShown(); }, 30s));
  auto html = std::make_shared<std::optional<QString>>();
  page()->page()->toHtml([html](const QString& text) { *html = text; });
  ASSERT_TRUE(driver->pumpUntil([&] { return html->has_value(); }));
  std::string attribute = stream;
  attribute.replace(attribute.find('&'), 1, "&amp;");
  EXPECT_NE(html->value().toStdString().find("src=\"" + attribute + "\""), std::string::npos) << "the stream arrives whole";

  const QRect player = pageRect();
  EXPECT_EQ(player.width(), controller->width());
  EXPECT_NEAR(player.height(), controller->width() * 9.0 / 16.0, 2);
  EXPECT_TRUE(driver->pumpUntil([&] { return darkShare(player) > 0.5; }, 20s)) << "the embed page's black player is drawn";
  expectPanelBelow(player);
  saveShot("embed-page");

  driver->tap(byKey(engine::ValueKey<std::string>("live-full-screen")));
  ASSERT_TRUE(driver->waitUntilGone(byType<LiveBadge>()));
  EXPECT_FALSE(driver->exists(text("Class 806"))) << "no app bar in full screen";
  EXPECT_NEAR(pageRect().height(), controller->width() / 2.0, 2);
  EXPECT_TRUE(driver->exists(byType<LiveChats>()));
}

// The page has had the student's click, so it holds the keyboard; a click into the chat's field
// still lets the student type there, and Tab stays in the input.
TEST_F(WebLivePlayerWindowTest, TheChatFieldTakesTheKeyboardFromThePage) {
  usePlayer(byType<NewLivePlayer>());
  openOverHome(std::make_shared<NewLivePlayer>(model("807", server.rootUrl() + "live/TimeShift/index.m3u8")));
  ASSERT_TRUE(driver->pumpUntil([&] { return page() != nullptr; }, 20s));
  ASSERT_TRUE(atRest(screenPage()));
  ASSERT_TRUE(driver->pumpUntil([&] { return !loadingCoverShown(); }, 30s));
  driver->tapAt(pageRect().center());
  ASSERT_TRUE(driver->pumpUntil([&] { return page()->isAncestorOf(QApplication::focusWidget()) || page()->hasFocus(); }, 5s));

  const engine::Finder field = engine::descendantOf(byType<LiveChats>(), byType<engine::EditableText>());
  ASSERT_TRUE(driver->waitFor(field));
  driver->tap(field);
  driver->pumpUntil([] { return false; }, 500ms);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_TRUE(focused);
  EXPECT_FALSE(page()->isAncestorOf(focused)) << "the page keeps the keyboard";
  QTest::keyClicks(focused, "Hello");
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->exists(text("Hello")); }, 5s));
  saveShot("chat-typing");
  // Send in the sheet posts the message, which comes back into the list.
  driver->tap(text("Send").last());
  EXPECT_TRUE(driver->pumpUntil([&] { return driver->exists(engine::descendantOf(byType<CommentCard>(), text("Hello"))); }, 10s));
}

TEST_F(WebLivePlayerWindowTest, TheYoutubePlayersShowTheEmbedPlayerAboveTheirFurniture) {
  usePlayer(byType<LiveYoutubePlayer>());
  openOverHome(std::make_shared<LiveYoutubePlayer>(model("804", "https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ")));
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->exists(screenPage()); }, 20s));
  ASSERT_TRUE(atRest(screenPage()));  // the page has come in: measured where it stays
  EXPECT_EQ(pageAddress().rfind("https://www.youtube.com/embed/dQw4w9WgXcQ?", 0), 0u) << pageAddress();
  const QRect live = pageRect();
  EXPECT_EQ(live.width(), controller->width());
  EXPECT_NEAR(live.height(), controller->width() * 9.0 / 16.0, 2);
  ASSERT_TRUE(driver->waitFor(byType<LiveBadge>()));
  EXPECT_NEAR(driver->rectOf(byType<LiveBadge>()).top() - live.center().y(), 120, 3) << "the player is centred in a box 240 high";
  expectPanelBelow(live);
  saveShot("youtube-live");

  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<LiveYoutubePlayer>()));
  usePlayer(byType<PlayerOneYoutube>());
  moveTo(driver->element(byType<Home>()), std::make_shared<PlayerOneYoutube>("https://youtu.be/dQw4w9WgXcQ", "A plain video"));
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->exists(screenPage()); }, 20s));
  ASSERT_TRUE(atRest(screenPage()));  // the page has come in: measured where it stays
  EXPECT_EQ(pageAddress().rfind("https://www.youtube.com/embed/dQw4w9WgXcQ?", 0), 0u) << pageAddress();
  const QRect plain = pageRect();
  EXPECT_EQ(plain.width(), controller->width());
  EXPECT_NEAR(plain.height(), controller->width() * 9.0 / 16.0, 2);
  ASSERT_TRUE(driver->waitFor(text("A plain video")));
  EXPECT_GE(driver->rectOf(text("A plain video")).top(), plain.bottom());
}

TEST_F(WebLivePlayerWindowTest, TheRewindPlayerShowsTheBridgesBlackBoxAboveThePanel) {
  auto rewind = model("813", server.rootUrl() + "live/stream/index.m3u8");
  rewind.liveRewindEnable = "1";
  openOverHome(std::make_shared<LiveRewindVideoPlayerScreen>(rewind));
  ASSERT_TRUE(driver->waitFor(text("AVPlayer only supported on iOS"), 20s)) << driver->dumpTree();
  ASSERT_TRUE(atRest(byType<AVPlayerWidget>()));
  const QRect box = driver->rectOf(byType<AVPlayerWidget>());
  EXPECT_EQ(box.width(), controller->width());
  EXPECT_NEAR(box.height(), controller->width() * 9.0 / 16.0, 2);
  EXPECT_GT(darkShare(box), 0.7);
  EXPECT_TRUE(box.contains(driver->rectOf(text("AVPlayer only supported on iOS"))));
  expectPanelBelow(box);
  saveShot("rewind-player");
}

}  // namespace
}  // namespace app
