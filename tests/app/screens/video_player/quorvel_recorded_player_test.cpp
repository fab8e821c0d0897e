/*
 * Checks the hosted-page player in two parts. The HostedPage tests call the plain functions that
 * build its cookie and scripts and read its positions. The screen tests open the player over a
 * course page with a recording controller in place of a browser, so the test itself plays the
 * page: it hands over the controller, says that loading has finished and sends positions over the
 * channel. Those positions are kept by the screen until it closes, and the last readable one goes
 * to the local store, where the tests look for it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/blocs/on_player_controls/on_player_controls_bloc.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/blocs/video_timestamp/video_timestamp_bloc.h"
#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/video_player/hosted_page.h"
#include "app/screens/video_player/quorvel_recorded_player.h"
#include "app/screens/video_player/recorded_player_report.h"
#include "app/storage/local_repo.h"
#include "app/ui/comments/common_comments_screen.h"
#include "app/ui/state_views.h"
#include "app/ui/video_player/action_row.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/video_player/player_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using Key = engine::ValueKey<std::string>;

// The cookie's domain leaves out the port, and its path leaves out the query and the fragment, so
// "/a?token=1#x" gives "/a". An address without a path gets "/".
TEST(HostedPage, TheCookieTakesTheHostAndPathOfThePageAddress) {
  struct Case {
    std::string url, domain, path;
  } cases[] = {{"https://host.test/a/b", "host.test", "/a/b"},
               {"http://127.0.0.1:8787/hosted/player/701", "127.0.0.1", "/hosted/player/701"},
               {"https://host.test", "host.test", "/"},
               {"https://host.test/a?token=1#x", "host.test", "/a"}};
  for (const auto& c : cases) {
    const auto cookie = hostedPageCookie(c.url, "qv", "701");
    EXPECT_EQ(cookie, (engine::WebCookie{"qv", "701", c.domain, c.path})) << c.url;
  }
}

// The two readers differ: positionText cuts "42.9" to "42" and hands other text on unchanged,
// while wholeSecondsOr0 takes only a whole number and turns "7.5" into 0, not 7.
TEST(HostedPage, ScriptsTakeOnlyWholeSecondsAndAnswersReadAsPositions) {
  EXPECT_EQ(seekScript(42), "var videos = document.querySelector('video'); if (videos) { videos.currentTime = 42; }");
  struct Case {
    std::optional<std::string> answer;
    std::string text;
  } cases[] = {{std::nullopt, ""}, {"0", "0"}, {"42.9", "42"}, {"754", "754"}, {"NaN", "NaN"}, {"paused", "paused"}};
  for (const auto& c : cases) EXPECT_EQ(positionText(c.answer), c.text) << c.answer.value_or("(none)");
  EXPECT_EQ(wholeSecondsOr0("42"), 42);
  EXPECT_EQ(wholeSecondsOr0("7.5"), 0);
  EXPECT_EQ(wholeSecondsOr0("soon"), 0);
}

TEST(HostedPage, ClosingStoresAReadablePositionAndReportsItWhenTheItemHasItsCourse) {
  models::VideoPlayerModel model;
  model.id = "701", model.courseId = "501", model.ytFlag = "0";
  models::VideoPlayerModel bare;
  bare.id = "701";
  const models::CourseRecordData item;
  const models::AllCourseData course;
  // An empty stored value means that closing yields nothing at all; an empty sent value means that
  // the position is stored but not reported. Spaces are trimmed and fractions cut, so " 12 " gives
  // 12 and "42.7" gives 42. "0" is a real position, unlike "", "NaN" or "paused". The bare model
  // has no course, so its 42 is only stored.
  struct Case {
    const models::VideoPlayerModel& model;
    std::string position;
    std::optional<std::int64_t> stored;
    std::optional<std::string> sent;
  } cases[] = {{model, "42", 42, "42"},   {model, " 12 ", 12, "12"},      {model, "42.7", 42, "42"}, {model, "0", 0, "0"},
               {model, "", {}, {}},       {model, "  ", {}, {}},          {model, "NaN", {}, {}},    {model, "paused", {}, {}},
               {bare, "42", 42, {}}};
  for (const auto& c : cases) {
    const auto closing = pageClosing({.model = c.model, .isFolderWise = true, .item = item, .course = course, .watched = 75s,
                                      .position = c.position, .playerId = 3});
    ASSERT_EQ(closing.has_value(), c.stored.has_value()) << "'" << c.position << "'";
    // The assertion above has shown that both sides are empty, so there is nothing further to
    // compare.
    if (!closing) continue;
    EXPECT_EQ(closing->seconds, *c.stored);
    ASSERT_EQ(closing->report.has_value(), c.sent.has_value()) << c.position;
    if (!closing->report) continue;
    EXPECT_EQ(closing->report->currentPosition, *c.sent);
    EXPECT_EQ(closing->report->watchTime, "75");
    EXPECT_EQ(closing->report->folderWiseCourse, "1");
    EXPECT_EQ(closing->report->courseId, "501");
    EXPECT_EQ(closing->report->videoId, "701");
  }
}

// Stands in for the backend's controller: records what the screen asks of the page, which is
// never asked for its position (it reports that itself).
class PageController final : public engine::WebViewController {
 public:
  // Only the address is kept; the headers are dropped, as the tests read those from the view.
  void loadUrl(std::string url, std::map<std::string, std::string>) override { loads.push_back(std::move(url)); }
  void loadHtml(std::string, std::string) override {}
  void runJavaScript(std::string script) override { scripts.push_back(std::move(script)); }
  // Fails the test without calling back, since a screen that waited for this answer while closing
  // could lose its position.
  void evaluateJavaScript(std::string script, std::function<void(std::optional<std::string>)>) override {
    ADD_FAILURE() << "the page was asked: " << script;
  }
  void reload() override {}
  std::vector<std::string> loads, scripts;
};

// The hosted-page player over a course page against the devserver; the page itself is the
// recording controller above.
class QuorvelRecordedPlayerTest : public testing::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    signIn("tok-asha-101", "101");
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    // The blocs sit above the application, so the player pushed on its navigator can find them.
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<RecordedPlayerBloc>({.create = [](engine::BuildContext&) { return std::make_shared<RecordedPlayerBloc>(NetworkHelper{}); }}),
                       engine::BlocProvider<PdfOnPlayerBloc>({.create = [](engine::BuildContext&) { return std::make_shared<PdfOnPlayerBloc>(); }}),
                       engine::BlocProvider<VideoTimestampBloc>({.create = [](engine::BuildContext&) { return std::make_shared<VideoTimestampBloc>(NetworkHelper{}); }}),
                       engine::BlocProvider<OnPlayerControlsBloc>({.create = [](engine::BuildContext&) { return std::make_shared<OnPlayerControlsBloc>(); }})},
         .child = engine::Application({.home = engine::Scaffold({.body = engine::Text("Course")})})}));
  }
  // Hides the fixture's function of the same name, hence the qualified call inside. The thread is
  // switched off and the timestamps are switched on, so the area under the page shows the points.
  void storeConfiguration(std::string referer) {
    ApiFixture::storeConfiguration([&](ConfigurationModel& configuration) {
      configuration.basicRemoteConfig.PLAYER_REFERAL_CODE = std::move(referer);
      configuration.courseRemoteConfig.SHOW_CHAT_IN_RECORDED_VIDEOS = "0";
      configuration.courseRemoteConfig.VIDEO_TIMESTAMP = "1";
    });
  }
  // The changes replace top-level keys of the item and leave the others, so {"id": "731"} gives
  // the same lesson under another id.
  QuorvelRecordedPlayerArgs lesson(models::Json changes = models::Json::object()) {
    models::Json item{{"id", "701"},
                      {"Title", "Hosted page lesson"},
                      {"course_id", "501"},
                      {"ytFlag", "0"},
                      {"quorvel_version", "5.2"},
                      {"video_player_url", "https://player.host.test/hosted/player/701"},
                      {"video_player_token", "?token=tok701"},
                      {"cookie_key", "qv"},
                      {"cookie_value", "701"},
                      {"livestream_links", models::Json::array()},
                      {"links", models::Json::array()},
                      {"low_latency_enabled", false}};
    item.update(changes);
    return {.item = models::CourseRecordData::fromJson(item)};
  }
  // Returns even if the web view never came; the next use of the page is then what fails.
  void open(QuorvelRecordedPlayerArgs args) {
    tester->navigator().push(pageRoute(std::make_shared<class QuorvelRecordedPlayer>(std::move(args)))).ignore();
    driveUntil([&] { return tester->exists(byType<engine::WebView>()); });
  }
  // Looked up anew at each call, because a rebuild may replace the view and a kept reference would
  // go stale.
  const engine::WebView& page() { return static_cast<const engine::WebView&>(tester->element(byType<engine::WebView>()).view()); }
  // Does the part of the browser backend: until this callback has run, the screen has no
  // controller to send scripts or addresses to.
  void created() {
    page().onWebViewCreated(controller);
    tester->pump();
  }
  // Reads the size asked for in the view, not the laid-out one. A value of -1 means that there is
  // no container or that the side was left unset.
  std::pair<double, double> cornerSize(const engine::Finder& corner) {
    const auto& detector = static_cast<const engine::GestureDetector&>(tester->element(corner).view());
    const auto* box = detector.child.as<engine::Container>();
    return box ? std::pair{box->width.value_or(-1), box->height.value_or(-1)} : std::pair{-1.0, -1.0};
  }
  void close() {
    tester->navigator().pop();
    tester->pumpAndSettle();
  }
  // What the page's script says over its channel.
  void pageReports(const std::string& position) {
    // Calls the handler just as a message from the page would. A channel that was not registered
    // throws here.
    page().javaScriptChannels.at(kPositionChannel)(position);
    tester->pump();
  }
  // Waits for queued writes first, so an empty result means that nothing was stored and not that
  // the write was still on its way.
  std::optional<std::int64_t> stored(const std::string& id) {
    wait(storage::LocalRepo::settle());
    return wait(storage::LocalRepo::getVideoWatchTime(id));
  }

  // Shared with the screen, so its records can still be read after the screen has closed.
  std::shared_ptr<PageController> controller = std::make_shared<PageController>();
};

TEST_F(QuorvelRecordedPlayerTest, ThePageIsTheAddressAndTokenWithItsCookieAndTheConfiguredReferer) {
  storeConfiguration("https://brightfen.test/player");
  open(lesson());
  ASSERT_TRUE(tester->exists(byType<engine::WebView>())) << "no course limits switched on: the page plays at once";
  // The token brings its own question mark, so it is joined to the address as it stands.
  EXPECT_EQ(page().url, "https://player.host.test/hosted/player/701?token=tok701");
  EXPECT_EQ(page().headers, (std::map<std::string, std::string>{{"Referer", "https://brightfen.test/player"}}));
  // The path comes from the address alone; the token's query is not part of it.
  EXPECT_EQ(page().cookies, (std::vector<engine::WebCookie>{{"qv", "701", "player.host.test", "/hosted/player/701"}}));
  EXPECT_FALSE(page().mediaPlaybackRequiresUserGesture);
  EXPECT_EQ(page().javaScriptChannels.size(), 1u);
  // Injected at the start of the document, so the reporting is in place before the page's own
  // content runs.
  EXPECT_EQ(page().userScripts, (std::vector<engine::WebUserScript>{{kPositionReportScript, engine::WebScriptInjection::documentStart}}));

  // A white cover until the page has loaded.
  EXPECT_TRUE(tester->exists(byType<engine::CircularProgressIndicator>()));
  created();
  // The backend's word that the page has loaded; this is what lifts the cover.
  page().onPageFinished(page().url);
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(byType<engine::CircularProgressIndicator>()));
  EXPECT_TRUE(tester->exists(text("Hosted page lesson")));
  const auto& row = static_cast<const ActionRow&>(tester->element(byType<ActionRow>()).view());
  EXPECT_EQ(row.host, ActionRowHost::hostedPagePlayer);
  EXPECT_EQ(row.bucket, models::CourseWiseDownloadData::others()) << "no course: the Others bucket";
}

TEST_F(QuorvelRecordedPlayerTest, TheCornersAreBlockedAndFullScreenDropsTheBarAndTheLowerArea) {
  storeConfiguration("https://brightfen.test/player");
  open(lesson());
  const auto left = byKey(Key("hosted-player-corner-left")), right = byKey(Key("hosted-player-corner-right"));
  // A quarter of the window wide, a tenth of it tall (the geometry is checked in the real window).
  EXPECT_EQ(cornerSize(left), (std::pair<double, double>{100, 80}));
  EXPECT_EQ(cornerSize(right), (std::pair<double, double>{100, 80}));
  EXPECT_TRUE(tester->exists(byType<engine::AppBar>()));

  // The element's address serves as its identity: were the web view built anew in another layout,
  // the page would load again and the video would start over.
  const engine::Element* shown = &tester->element(byType<engine::WebView>());
  tester->tap(byKey(Key("hosted-player-full-screen")));
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(byType<engine::AppBar>()));
  EXPECT_FALSE(tester->exists(text("Hosted page lesson")));
  // In full screen the blocked corner keeps its width but grows to a quarter of the height, 800 /
  // 4 = 200.
  EXPECT_EQ(cornerSize(left), (std::pair<double, double>{100, 200}));
  tester->tap(byKey(Key("hosted-player-full-screen")));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("Hosted page lesson")));

  // Escape in full screen leaves only full screen; the next one leaves the player.
  tester->tap(byKey(Key("hosted-player-full-screen")));
  tester->pumpAndSettle();
  // The key has to be reported as handled, and has to be used up by leaving full screen, or the
  // player would close with it.
  EXPECT_TRUE(tester->pressKey(engine::KeyAction::dismiss));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("Hosted page lesson")));
  EXPECT_EQ(&tester->element(byType<engine::WebView>()), shown) << "the page plays on through full screen and back";
  EXPECT_TRUE(tester->pressKey(engine::KeyAction::dismiss));
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(byType<class QuorvelRecordedPlayer>()));
}

TEST_F(QuorvelRecordedPlayerTest, TheCourseSwitchPutsTheItemsThreadUnderThePage) {
  // Calls the fixture's function directly, because this class's own version switches the thread
  // off.
  ApiFixture::storeConfiguration([](ConfigurationModel& configuration) { configuration.courseRemoteConfig.SHOW_CHAT_IN_RECORDED_VIDEOS = "1"; });
  auto args = lesson();
  // Passed on to the thread, which then treats the item as part of a folder course.
  args.isFolderWise = true;
  open(std::move(args));
  created();
  page().onPageFinished(page().url);
  driveUntil([&] { return tester->exists(byType<CommonCommentsScreen>()); });
  ASSERT_TRUE(tester->exists(byType<CommonCommentsScreen>()));
  const auto& thread = static_cast<const CommonCommentsScreen&>(tester->element(byType<CommonCommentsScreen>()).view());
  EXPECT_EQ(thread.contentId, "701");
  EXPECT_TRUE(thread.isFolderCourse);
  EXPECT_FALSE(thread.isFullScreen || thread.showAll || thread.isFeed);
}

TEST_F(QuorvelRecordedPlayerTest, TimestampsSeekTheVideoElementByWholeSeconds) {
  storeConfiguration("https://brightfen.test/player");
  open(lesson());
  created();
  // The points arrive from the server after the page opens, so both are awaited before the taps.
  driveUntil([&] { return tester->exists(text("The key idea")) && tester->exists(text("A loose end")); });
  tester->tap(text("The key idea"));
  tester->tap(text("A loose end"));
  // The order of the taps is kept, and the second point seeks to 0 rather than sending no script.
  // Neither seek needs the page to have finished loading, only the controller.
  EXPECT_EQ(controller->scripts, (std::vector<std::string>{seekScript(42), seekScript(0)}));
}

TEST_F(QuorvelRecordedPlayerTest, ClosingStoresTheLastPositionThePageReportedAndBlanksThePage) {
  open(lesson());
  created();
  page().onPageFinished(page().url);
  // Two reports, of which only the later counts, with its fraction dropped: 754.2 is stored as
  // 754.
  pageReports("12.8");
  pageReports("754.2");
  // Copied while the page is still in the tree, since it cannot be looked up once the screen has
  // closed.
  const auto channel = page().javaScriptChannels.at(kPositionChannel);
  close();
  EXPECT_EQ(stored("701"), 754);
  // The only address sent through the controller is the blank one on closing; the lesson itself
  // was given to the view as its url.
  EXPECT_EQ(controller->loads, std::vector<std::string>{"about:blank"});
  channel("0");  // the blank page's own report, after the screen went
  // The late "0" must not replace the stored second, or the next opening would begin from the
  // start.
  EXPECT_EQ(stored("701"), 754);
}

TEST_F(QuorvelRecordedPlayerTest, APageWithoutAVideoElementStoresZeroAndNoReportStoresNothing) {
  // Separate ids keep one case's stored value out of the next. A reported "0" is stored as 0,
  // while no report and the unreadable "paused" both leave the store without an entry.
  struct Case {
    const char* id;
    std::optional<std::string> report;
    std::optional<std::int64_t> stored;
  } cases[] = {{"731", "0", 0}, {"732", std::nullopt, std::nullopt}, {"733", "paused", std::nullopt}};
  for (const auto& c : cases) {
    // A new recorder for each page, so that no case sees the calls made by the one before.
    controller = std::make_shared<PageController>();
    open(lesson({{"id", c.id}}));
    created();
    page().onPageFinished(page().url);
    if (c.report) pageReports(*c.report);
    close();
    EXPECT_EQ(stored(c.id), c.stored) << c.id;
  }
}

}  // namespace
}  // namespace app
