#include <gtest/gtest.h>

#include <QScreen>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <nlohmann/json.hpp>

#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/screen_metrics.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/video_player/hosted_page.h"
#include "app/screens/video_player/quorvel_recorded_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/video_player/action_row.h"
#include "engine/qt/web_channel_bridge.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using Key = engine::ValueKey<std::string>;

// The hosted-page player in the real window on the devserver's player page, which shows its
// video element only to a client with the lesson's cookie and token. Its full screen reaches
// the window as in the program.
class HostedPlayerWindowTest : public testing::RealWindowFixture {
 protected:
  void SetUp() override {
    RealWindowFixture::SetUp();
    UIHelper::useSystemMessenger(&controller->messengers().app());
  }
  void TearDown() override {
    UIHelper::useSystemMessenger(nullptr);
    RealWindowFixture::TearDown();
  }
  QuorvelRecordedPlayerArgs lesson(const std::string& cookieValue) {
    return {.item = models::CourseRecordData::fromJson({{"id", "701"},
                                                        {"Title", "Hosted page lesson"},
                                                        {"course_id", "501"},
                                                        {"ytFlag", "0"},
                                                        {"quorvel_version", "5.2"},
                                                        {"video_player_url", server.rootUrl() + "hosted/player/701"},
                                                        {"video_player_token", "?token=tok701"},
                                                        {"cookie_key", "qv"},
                                                        {"cookie_value", cookieValue},
                                                        {"livestream_links", models::Json::array()},
                                                        {"links", models::Json::array()},
                                                        {"low_latency_enabled", false}})};
  }
  // The sample institute shows the comment thread under a video; these tests read the
  // timestamps in its place.
  void showTimestamps() {
    auto read = storage::LocalRepo().getConfiguration();
    ASSERT_TRUE(driver->pumpUntil([&] { return read.isReady(); }));
    const auto stored = read.get();
    ASSERT_TRUE(stored) << "no configuration was stored at sign-in";
    ConfigurationModel configuration = *stored;
    configuration.courseRemoteConfig.SHOW_CHAT_IN_RECORDED_VIDEOS = "0";
    // The run holds the copy read at the splash; the player reads that one.
    FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
  }
  void openOverHome(QuorvelRecordedPlayerArgs args) {
    showTimestamps();
    moveTo(driver->element(byType<Home>()), std::make_shared<class QuorvelRecordedPlayer>(std::move(args)));
    ASSERT_TRUE(driver->waitFor(byType<engine::WebView>(), 20s)) << driver->dumpTree();
    listenToThePage();
    ASSERT_TRUE(driver->pumpUntil([&] { return driver->rectOf(byType<class QuorvelRecordedPlayer>()).topLeft() == QPoint(0, 0); }));
    ASSERT_TRUE(driver->waitUntilGone(byType<engine::CircularProgressIndicator>(), 20s)) << "the page loads";
  }
  // What the page reported of its position, once the screen has it: each is heard here after
  // the screen's own handler took it.
  void listenToThePage() {
    auto* bridge = controller->findChild<QObject*>(QString::fromLatin1(engine::WebChannelBridge::objectName));
    ASSERT_TRUE(bridge) << "the page has its channel";
    reports = std::make_unique<QSignalSpy>(bridge, SIGNAL(delivered(QString,QString)));
  }
  bool waitForReport(const std::string& seconds) {
    return driver->pumpUntil([&] {
      return std::any_of(reports->begin(), reports->end(), [&](const QList<QVariant>& report) {
        return report.at(0).toString() == kPositionChannel && positionText(report.at(1).toString().toStdString()) == seconds;
      });
    }, 20s);
  }
  // The page's own answer to a script, asked from outside the app.
  std::string pageAnswer(const QString& script) {
    auto views = controller->findChildren<QWebEngineView*>();
    if (views.size() != 1) return "(no single page)";
    auto answer = std::make_shared<std::optional<std::string>>();
    views.front()->page()->runJavaScript(script, [answer](const QVariant& value) { *answer = value.toString().toStdString(); });
    driver->pumpUntil([&] { return answer->has_value(); }, 10s);
    return answer->value_or("(no answer)");
  }
  std::optional<std::int64_t> stored(const std::string& id) {
    auto settled = storage::LocalRepo::settle();
    driver->pumpUntil([&] { return settled.isReady(); });
    auto read = storage::LocalRepo::getVideoWatchTime(id);
    driver->pumpUntil([&] { return read.isReady(); });
    return read.get();
  }
  void closePlayer() {
    driver->pressKey(Qt::Key_Escape);
    ASSERT_TRUE(driver->waitUntilGone(byType<class QuorvelRecordedPlayer>()));
  }
  bool fullScreen() const { return controller->window()->isFullScreen(); }

  std::unique_ptr<QSignalSpy> reports;
};

TEST_F(HostedPlayerWindowTest, ThePageGetsItsCookieSeeksByTimestampAndClosingStoresThePosition) {
  signInToHome();
  openOverHome(lesson("701"));
  EXPECT_EQ(pageAnswer("document.querySelector('video') ? 'video' : 'none'"), "video") << "the cookie and token admit the page";

  // The page fills the width in 16:9 under the bar; the corners' blocks sit over its top.
  const QRect page = driver->rectOf(byType<engine::WebView>());
  EXPECT_EQ(page.width(), controller->width());
  EXPECT_NEAR(page.height(), controller->width() * 9.0 / 16.0, 2);
  const QRect left = driver->rectOf(byKey(Key("hosted-player-corner-left")));
  const QRect right = driver->rectOf(byKey(Key("hosted-player-corner-right")));
  EXPECT_EQ(left.topLeft(), page.topLeft());
  EXPECT_EQ(right.right(), page.right());
  EXPECT_EQ(left.width(), controller->width() / 4);
  EXPECT_EQ(left.height(), controller->height() / 10);
  const QRect title = driver->rectOf(text("Hosted page lesson"));
  EXPECT_GT(title.top(), page.bottom());
  EXPECT_GT(driver->rectOf(byType<ActionRow>()).top(), title.bottom());

  ASSERT_TRUE(driver->waitFor(text("The key idea"), 20s)) << driver->dumpTree();
  driver->tap(text("The key idea"));
  EXPECT_TRUE(driver->pumpUntil([&] { return pageAnswer("String(document.querySelector('video').currentTime)") == "42"; }));
  ASSERT_TRUE(waitForReport("42")) << "the page reports where it went";

  // Full screen: the window takes the screen, the page fills it in 16:9 centred on black,
  // nothing else.
  driver->tap(byKey(Key("hosted-player-full-screen")));
  ASSERT_TRUE(driver->waitUntilGone(text("Hosted page lesson")));
  ASSERT_TRUE(driver->pumpUntil([&] { return fullScreen() && controller->size() == controller->screen()->geometry().size(); }))
      << "the window goes full screen";
  ASSERT_TRUE(driver->pumpUntil([&] { return driver->rectOf(byType<engine::WebView>()).width() == controller->width(); }));
  const QRect full = driver->rectOf(byType<engine::WebView>());
  EXPECT_NEAR(full.height(), controller->width() * 9.0 / 16.0, 2);
  EXPECT_NEAR(full.center().y(), controller->height() / 2, 2);
  EXPECT_EQ(driver->grab().pixelColor(full.center().x(), full.top() - 5), QColor(Qt::black));
  driver->tap(byKey(Key("hosted-player-full-screen")));
  ASSERT_TRUE(driver->waitFor(text("Hosted page lesson")));
  EXPECT_TRUE(driver->pumpUntil([&] { return !fullScreen(); })) << "the window is normal again";
  if (const char* shot = std::getenv("BF_HOSTED_PLAYER_SHOT")) driver->grab().save(shot);

  // Escape in full screen, with the keyboard in the page: full screen ends, the player stays
  // (and its page: the video is where it was); the next Escape closes the player.
  driver->tap(byKey(Key("hosted-player-full-screen")));
  ASSERT_TRUE(driver->pumpUntil([&] { return fullScreen() && !driver->exists(text("Hosted page lesson")); }));
  // A click gives the page the keyboard; one that lands while the page is still settling into
  // full screen is clicked again, as a student would.
  auto* web = controller->findChild<QWebEngineView*>();
  ASSERT_NE(web, nullptr);
  const auto pageHasKeyboard = [&] { return web->focusProxy() && web->focusProxy()->hasFocus(); };
  for (int click = 0; click < 4 && !pageHasKeyboard(); ++click) {
    driver->tapAt(driver->rectOf(byType<engine::WebView>()).center());
    driver->pumpUntil(pageHasKeyboard, 5s);
  }
  ASSERT_TRUE(pageHasKeyboard()) << "a click gives the page the keyboard";
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitFor(text("Hosted page lesson"))) << driver->dumpTree();
  EXPECT_TRUE(driver->pumpUntil([&] { return !fullScreen(); }));
  EXPECT_TRUE(driver->exists(byType<class QuorvelRecordedPlayer>()));
  EXPECT_EQ(pageAnswer("String(Math.floor(document.querySelector('video').currentTime) >= 42)"), "true");

  closePlayer();
  EXPECT_EQ(stored("701"), 42);
}

TEST_F(HostedPlayerWindowTest, APageWithoutAVideoElementStoresPositionZero) {
  signInToHome();
  auto earlier = storage::LocalRepo::setVideoWatchTime("701", 300);
  ASSERT_TRUE(driver->pumpUntil([&] { return earlier.isReady(); }));
  openOverHome(lesson("wrong"));
  EXPECT_EQ(pageAnswer("document.querySelector('video') ? 'video' : 'none'"), "none") << "a wrong cookie gets no video";
  EXPECT_EQ(pageAnswer("document.body.innerText"), "This lesson needs its player cookie");
  ASSERT_TRUE(waitForReport("0"));
  closePlayer();
  EXPECT_EQ(stored("701"), 0);
}

// A laptop's wide window: the video leaves room for its title, buttons and timestamps.
TEST_F(HostedPlayerWindowTest, AWideWindowShowsTheTitleButtonsAndTimestampsUnderTheVideo) {
  controller->resize(1280, 720);
  signInToHome();
  openOverHome(lesson("701"));
  ASSERT_TRUE(driver->waitFor(text("The key idea"), 20s)) << driver->dumpTree();
  const QRect page = driver->rectOf(byType<engine::WebView>());
  EXPECT_NEAR(page.height(), page.width() * 9.0 / 16.0, 2);
  EXPECT_NEAR(page.center().x(), controller->width() / 2, 2);
  for (const engine::Finder& shown : {text("Hosted page lesson"), byType<ActionRow>(), text("The key idea")}) {
    const QRect at = driver->rectOf(shown);
    EXPECT_TRUE(controller->rect().contains(at)) << shown.description() << " at " << at.y() << ".." << at.bottom();
    EXPECT_GT(at.top(), page.bottom()) << shown.description();
  }
}

}  // namespace
}  // namespace app
