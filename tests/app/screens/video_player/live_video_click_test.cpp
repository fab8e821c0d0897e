/*
 * Drives LiveVideoHelper::videoClick against the devserver in a headless window and checks which
 * screen, message or error a class ends in. A test builds a class with item(), and open() runs the
 * click, pumps until its future settles and hands back the error text, if there was one. The
 * navigator starts as "Course" below "Live tab", so one step back tells a stacked screen from one
 * that replaced its opener. Server faults, the stored configuration, the launcher and the viewer
 * entries in the database are varied or read around that path.
 */
#include <gtest/gtest.h>

#include "app/api/network_exceptions.h"
#include "app/api/security.h"
#include "app/firebase/firebase_helper.h"
#include "app/helpers/live_video_helper.h"
#include "app/helpers/page_route.h"
#include "app/mirelo.h"
#include "app/screens/video_player/live_players/web_live_players.h"
#include "app/ui/live/live_class_views.h"
#include "devserver/rtdb/tokens.h"
#include "platform/firebase/auth/firebase_auth.h"
#include "platform/firebase/database/firebase_database.h"
#include "platform/launcher/fake_launcher.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/home/home.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/screens/video_player/video_qualities_popup.h"
#include "app/screens/live_redirection/live_class_redirection_screen.h"
#include "app/screens/webinar/webinar.h"
#include "app/screens/zoom/zoom_helper.h"
#include "app/screens/zoom/zoom_web_view_screen.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/video_player/opened_live_player.h"
#include "tests/app/screens/video_player/player_fixture.h"

namespace app {
namespace {

using models::Json;
using models::JsonValue;
using namespace std::chrono_literals;

// Keeps the JSON type as given, which the tests rely on: the text "0" and the number 0 take
// different routes through the opener.
JsonValue value(Json json) { return JsonValue(std::move(json)); }

// A page above the course page in a headless window against the devserver, so that a replaced
// page and the one below it can be told apart.
class LiveVideoClickTest : public testing::PlayerFixture {
 protected:
  // Both sign-ins come before the first frame. Two pages are needed because videoClick gets its
  // element from "Live tab", and a test in which that page is replaced must still find "Course"
  // beneath it.
  void SetUp() override {
    PlayerFixture::SetUp();
    signIn("tok-asha-101", "101");
    signInToTheDatabase("101");
    tester = std::make_unique<engine::ViewTester>(loop);
    // Under the root view, so that the home a push failure lands on finds its blocs.
    tester->pumpView(std::make_shared<Mirelo>(NetworkHelper{}, engine::Scaffold({.body = engine::Text("Course")})));
    tester->navigator().push(pageRoute(engine::Scaffold({.body = engine::Text("Live tab")})));
    tester->pumpAndSettle();
  }
  void TearDown() override {
    // The override is set through a static function, so it is cleared here rather than left for
    // the next test.
    LiveVideoHelper::setNetworkForTesting(std::nullopt);
    PlayerFixture::TearDown();
  }

  // Without the testing:: qualifier the call inside would find this member instead of the free
  // function. The reading helper is made after the sign-in.
  void signInToTheDatabase(const std::string& uid) {
    testing::signInToTheDatabase(loop, server, uid);
    viewers = std::make_unique<FirebaseHelper>();
  }
  // The viewer entry of the student under a class key, once the writes so far have landed.
  models::Json viewer(const std::string& key) {
    // The last path step is the uid that SetUp signs in with. A missing entry reads as null, which
    // is how a removed mark is recognised.
    return wait(viewers->dynamicReference().child("LiveViewData").child(key).child("101").get()).value();
  }

  // The defaults describe a bought class that is not free, so the purchase gate lets it through.
  // The flag is taken as Json so that a test can choose between text and number.
  LiveClassItem item(const std::string& id, Json ytFlag = "0") {
    return {.isPurchased = value("1"), .freeFlag = value("0"), .courseId = value("501"), .id = value(id),
            .ytFlag = value(std::move(ytFlag))};
  }

  // Opens the class and drives until the open ends; the error it ended with, if any.
  std::optional<std::string> open(LiveClassItem live, VideoClickOptions options = {}) {
    // Holds whether the open has ended and the error text. It is shared because the callbacks may
    // still run after driveUntil has given up and this function has returned.
    auto state = std::make_shared<std::pair<bool, std::optional<std::string>>>(false, std::nullopt);
    LiveVideoHelper::videoClick(tester->element(engine::find::text("Live tab")), std::move(live), false, options)
        .then([state] { state->first = true; },
              [state](std::exception_ptr error) {
                state->first = true;
                try {
                  // Rethrowing is how the type behind an exception_ptr is found out, so that a
                  // CustomException can give its own message.
                  std::rethrow_exception(error);
                } catch (const CustomException& e) {
                  // A missing message becomes an empty text, so the result still differs from
                  // nullopt, which stands for an open without error.
                  state->second = e.message().value_or("");
                } catch (const std::exception& e) {
                  state->second = e.what();
                }
              });
    // Records a timeout as a failure, because the nullopt returned in that case would otherwise
    // read as success. An ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(driveUntil([state] { return state->first; }));
    tester->pumpAndSettle();
    return state->second;
  }

  std::optional<testing::OpenedLivePlayer> livePlayer() { return testing::openedLivePlayer(*tester); }
  bool shown(const std::string& text) { return tester->exists(engine::find::text(text)); }
  // Back from the opened screen: true when it lands on `page`.
  bool backLandsOn(const std::string& page) {
    tester->navigator().pop();
    tester->pumpAndSettle();
    return shown(page);
  }

  std::unique_ptr<FirebaseHelper> viewers;
};

// Calls the helper directly instead of through open(), because the point is the state of the
// future before the loop has run.
TEST_F(LiveVideoClickTest, TheGateStopsAClassNeitherBoughtNorFreeBeforeAnyRequest) {
  LiveClassItem locked = item("807");
  locked.isPurchased = value("0");
  // Works as a tripwire: a request for the details would fail with this text instead of ending in
  // the purchase message.
  server.faults().set("/api/get/fetchVideoDetailsById", {devserver::FaultKind::Envelope, 500, "must not be asked"});
  auto future = LiveVideoHelper::videoClick(tester->element(engine::find::text("Live tab")), locked, false, {});
  ASSERT_TRUE(future.hasError());  // ends before anything is awaited, so before any request
  tester->pump();
  EXPECT_TRUE(shown("Purchase the course to view this content"));
  // Takes the error with an empty handler, as open() is not there to do it.
  future.then([] {}, [](std::exception_ptr) {});
  server.faults().clear("/api/get/fetchVideoDetailsById");

  // isPurchased is still "0" here, so the free flag alone lets the class through.
  locked.freeFlag = value(1);  // free as a number goes on
  EXPECT_FALSE(open(locked));
  ASSERT_TRUE(livePlayer());
}

// The same class is opened with one of the two endpoints failing and the other working, so either
// failure is shown to be enough to end the open.
TEST_F(LiveVideoClickTest, AFailedWatchReportEndsTheOpenLikeFailedDetails) {
  for (const char* path : {"/api/post/watch_videov2", "/api/get/fetchVideoDetailsById"}) {
    SCOPED_TRACE(path);
    server.faults().set(path, {devserver::FaultKind::Envelope, 500, "down"});
    EXPECT_EQ(open(item("807")), "Encountered unexpected error");
    EXPECT_TRUE(shown("Please try again later."));
    EXPECT_FALSE(livePlayer());
    EXPECT_TRUE(shown("Live tab"));  // the loader is gone
    server.faults().clear(path);
    // The clock moves only by the test. Without this step the message of the first round could
    // still be on screen when the second round looks for the same text.
    tester->pump(3s);
    tester->pumpAndSettle();
  }
}

// Class 808 ends with the processing message, 809 and 810 end with the error but without that
// message, and 811 opens or is refused depending on where the click came from.
TEST_F(LiveVideoClickTest, StatusesEndTheOpenAndFromAPushLandOnAFreshHome) {
  EXPECT_EQ(open(item("808")), "Encountered unexpected error");
  EXPECT_TRUE(shown("The video is processing, & will be available soon!"));
  // Lets the message of 808 go, since the loop below expects the same text to be absent.
  tester->pump(3s);
  for (const char* id : {"809", "810"}) {
    EXPECT_EQ(open(item(id)), "Encountered unexpected error");
    EXPECT_FALSE(shown("The video is processing, & will be available soon!"));
  }
  // Outside the notification path a status other than 1 goes on.
  EXPECT_FALSE(open(item("811")));
  EXPECT_TRUE(livePlayer());
  tester->navigator().pop();
  tester->pumpAndSettle();

  // The same class that opened a player just above is refused once the click comes from the
  // notification history.
  EXPECT_EQ(open(item("811"), {.fromNotificationHistory = true}), "Encountered unexpected error");
  EXPECT_TRUE(shown("The live session has ended or is not active."));

  // Class 809 ended with an error in the loop above. From a push the open ends without one and
  // shows the home instead.
  EXPECT_FALSE(open(item("809"), {.fromPushNotification = true}));
  EXPECT_TRUE(tester->exists(engine::find::byType<Home>()));
  // Nothing is left to go back to, so "Live tab" and "Course" were removed and the home was not
  // stacked on them.
  EXPECT_FALSE(tester->navigator().canPop());
}

// Both classes are opened with the flag as the number 0, not the text that item() uses by default.
// What differs is the class record: 812 opens the interactive player and 815 the ordinary stream.
TEST_F(LiveVideoClickTest, AnInteractiveClassNeedsTheNumberZeroAndTheTextTwo) {
  EXPECT_FALSE(open(item("812", 0)));
  EXPECT_TRUE(shown("Live Interactive Player"));
  EXPECT_FALSE(livePlayer());
  // live_type 2 as a number goes on to the stream.
  EXPECT_FALSE(open(item("815", 0)));
  ASSERT_TRUE(livePlayer());
  EXPECT_EQ(livePlayer()->target, "LiveVideoPlayerScreen");
}

TEST_F(LiveVideoClickTest, APlayerTokenWinsAndItsPageFieldsReachTheWebPlayer) {
  EXPECT_FALSE(open(item("801", "1")));
  auto player = livePlayer();
  ASSERT_TRUE(player);
  // The record also has a meeting address, checked below as the model's url, yet the hosted player
  // opens: the token is considered ahead of the link.
  EXPECT_EQ(player->target, "QuorvelLivePlayer");
  const auto& model = player->model;
  // Already carries "&token=", ready to be added to an address that has a query.
  EXPECT_EQ(model.videoPlayerToken, "&token=tok801");
  EXPECT_EQ(model.cookieKey, "lv");
  EXPECT_EQ(model.url, "https://zoom.us/j/801");
  EXPECT_EQ(model.liveRewindEnable, "");
  EXPECT_EQ(model.recordingSchedule, "rs-801");
  // Left unset although the class was opened with the flag "1". The YouTube player reached through
  // the select sheet does receive it.
  EXPECT_FALSE(model.ytFlag);
}

// Class 802 opens the meeting screen with the number and password taken apart, while the link of
// 803 is shown unchanged in the general web page.
TEST_F(LiveVideoClickTest, MeetingLinksOpenTheMeetingScreenOrTheWebPage) {
  EXPECT_FALSE(open(item("802")));
  auto meetings = tester->all(engine::find::byType<ZoomWebViewScreen>());
  ASSERT_EQ(meetings.size(), 1u);
  const auto& zoom = static_cast<const ZoomWebViewScreen&>(meetings.front()->view());
  EXPECT_EQ(zoom.meetingNumber, "8020");
  EXPECT_EQ(zoom.password, "pw802");
  EXPECT_TRUE(backLandsOn("Live tab"));

  EXPECT_FALSE(open(item("803")));
  auto pages = tester->all(engine::find::byType<MyWebView>());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(static_cast<const MyWebView&>(pages.front()->view()).url, "https://meet.google.com/abc-defg-hij");
}

TEST_F(LiveVideoClickTest, WithExternalMeetingsTheMeetingAppOrItsStorePageOpens) {
  auto launcher = std::make_shared<platform::FakeLauncher>();
  platform::installLauncher(launcher);
  ConfigurationModel configuration;
  configuration.courseRemoteConfig.EXTERNAL_ZOOM_MEETING_ENABLED = "1";
  // The configuration belongs to a shared instance, so the earlier one is kept and put back on the
  // last line.
  const auto before = FlavorConfig::instance().remoteAppConfig;
  FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
  EXPECT_FALSE(open(item("802")));
  ASSERT_EQ(launcher->opened.size(), 1u);
  // The same number and password that the meeting screen received in the test above, here written
  // into the meeting app's own address.
  EXPECT_EQ(launcher->opened[0], "zoommtg://zoom.us/join?confno=8020&pwd=pw802");
  EXPECT_TRUE(tester->all(engine::find::byType<ZoomWebViewScreen>()).empty());

  // With no application for the scheme the store page is opened instead. The launcher's list keeps
  // growing, so the second open is found at index 1.
  launcher->schemesWithoutApplication = {"zoommtg"};
  EXPECT_FALSE(open(item("802")));
  ASSERT_EQ(launcher->opened.size(), 2u);
  EXPECT_EQ(launcher->opened[1], ZoomHelper::kStorePage);
  platform::installLauncher(nullptr);
  FlavorConfig::instance().remoteAppConfig = before;
}

// A notification's class goes to the opener through the redirection page, which the player replaces.
TEST_F(LiveVideoClickTest, TheRedirectionPageOpensTheClassWithFlagZeroAndGivesWayToThePlayer) {
  tester->navigator().push(pageRoute(std::make_shared<LiveClassRedirectionScreen>(
      LiveClassRedirectionOptions{.liveId = "807", .courseId = "501"})));
  // A pushed page gives the test no future to wait on, so the arrival of the player is the signal
  // that the open has ended.
  ASSERT_TRUE(driveUntil([&] { return livePlayer().has_value(); }));
  tester->pumpAndSettle();
  const auto details = server.requestsTo("/api/get/fetchVideoDetailsById");
  ASSERT_FALSE(details.empty());
  // The options given to the page hold just a class id and a course id, so the flag in the request
  // was supplied on the way. The last recorded request is the one this open made.
  EXPECT_EQ(details.back().at("ytflag"), "0");
  EXPECT_EQ(details.back().at("video_id"), "807");
  EXPECT_TRUE(tester->all(engine::find::byType<LiveClassRedirectionScreen>()).empty()) << "replaced by the player";
  // Had the player been stacked, one step back would show the redirection page and not "Live tab".
  EXPECT_TRUE(backLandsOn("Live tab"));

  // A class that cannot be opened: the page closes itself after the opener's message.
  tester->navigator().push(pageRoute(std::make_shared<LiveClassRedirectionScreen>(
      LiveClassRedirectionOptions{.liveId = "808", .courseId = "501"})));
  ASSERT_TRUE(driveUntil([&] { return shown("The video is processing, & will be available soon!"); }));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->all(engine::find::byType<LiveClassRedirectionScreen>()).empty());
  EXPECT_TRUE(shown("Live tab"));
}

// Class 817 with the number 2 opens the page, 818 with the text "2" opens nothing, and 819 has the
// right number but still opens nothing. The silent cases also end without an error.
TEST_F(LiveVideoClickTest, OnlyTheNumberTwoWithAVimeoLinkOpensItsPageOtherFlagsEndSilently) {
  struct Case {
    const char* id;
    Json ytFlag;
    bool page;
  } cases[] = {{"817", 2, true}, {"818", "2", false}, {"819", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_FALSE(open(item(c.id, c.ytFlag)));
    auto pages = tester->all(engine::find::byType<MyWebView>());
    ASSERT_EQ(pages.size(), c.page ? 1u : 0u);
    EXPECT_FALSE(livePlayer());
    // Nothing was opened in these cases, so there is nothing to go back from. A pop here would
    // remove "Live tab", which the next round needs for its click.
    if (!c.page) {
      EXPECT_TRUE(shown("Live tab"));
      continue;
    }
    EXPECT_EQ(static_cast<const MyWebView&>(pages.front()->view()).url, "https://vimeo.com/123456789");
    EXPECT_TRUE(backLandsOn("Live tab"));
  }
}

TEST_F(LiveVideoClickTest, AWebinarIsAlwaysStackedAndWithoutALinkEndsWithTheMessageEvenFromAPush) {
  // From the notification history a stream player replaces its opener, as a later test shows. The
  // webinar does not, so going back finds "Live tab" again.
  EXPECT_FALSE(open(item("814"), {.fromNotificationHistory = true}));
  auto webinars = tester->all(engine::find::byType<Webinar>());
  ASSERT_EQ(webinars.size(), 1u);
  EXPECT_EQ(static_cast<const Webinar&>(webinars.front()->view()).url, link("live/webinar.html"));
  EXPECT_TRUE(backLandsOn("Live tab"));

  // Unlike the push of class 809, which landed on the home, a webinar without a link leaves the
  // student on the page with a message.
  EXPECT_FALSE(open(item("820"), {.fromPushNotification = true}));
  EXPECT_TRUE(shown("The live session has ended or is not active."));
  EXPECT_FALSE(tester->exists(engine::find::byType<Home>()));
  EXPECT_TRUE(shown("Live tab"));
}

TEST_F(LiveVideoClickTest, TheSelectPlayerSheetOffersPlayerThreeOnlyWithBothDownloadLinks) {
  EXPECT_FALSE(open(item("816", "1")));
  EXPECT_TRUE(shown("Select Player"));
  EXPECT_TRUE(shown("Player 2"));
  EXPECT_FALSE(shown("Player 3"));
  // Closes the sheet, so that the next open starts from "Live tab" and its texts are not mixed
  // with those of the first sheet.
  tester->navigator().pop();
  tester->pumpAndSettle();

  EXPECT_FALSE(open(item("804", "1")));
  ASSERT_TRUE(shown("Player 3"));
  tester->tap(engine::find::text("Player 3"));
  tester->pumpAndSettle();
  auto found = tester->all(engine::find::byType<class RecordedVideoPlayer>());
  ASSERT_EQ(found.size(), 1u);
  const auto& recorded = static_cast<const class RecordedVideoPlayer&>(found.front()->view()).args;
  // Player 3 is the recorded player: it gets a media file as its address and the schedule key
  // rs-804 as its chat.
  EXPECT_EQ(recorded.model.url, link("media/clip_360.mp4"));
  EXPECT_EQ(recorded.model.chatId, "rs-804");
  EXPECT_TRUE(backLandsOn("Live tab"));

  // The sheet went away with the first choice, so the class is opened again to try the other
  // player.
  EXPECT_FALSE(open(item("804", "1")));
  tester->tap(engine::find::text("Player 1"));
  tester->pumpAndSettle();
  ASSERT_TRUE(livePlayer());
  EXPECT_EQ(livePlayer()->target, "LiveYoutubePlayer");
  // Player 1 gets no schedule key, although the same class passed rs-804 to Player 3.
  EXPECT_EQ(livePlayer()->model.recordingSchedule, "");
  EXPECT_EQ(livePlayer()->model.ytFlag, "1");
}

TEST_F(LiveVideoClickTest, StreamLinksOpenTheQualityChooserEvenForATimeShiftLink) {
  // Switched on to show that the chooser still comes first when the time-shift player is allowed.
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.LIVE_REWIND_IOS = "1"; });
  EXPECT_FALSE(open(item("805")));
  ASSERT_TRUE(tester->exists(engine::find::byType<VideoQualitiesPopup>()));
  EXPECT_FALSE(shown("Fast Server"));
  tester->tap(engine::find::text("720p"));
  // The tap does not open the player at once, so the test drives the loop until one is on screen.
  ASSERT_TRUE(driveUntil([&] { return livePlayer().has_value(); }));
  tester->pumpAndSettle();
  EXPECT_EQ(livePlayer()->target, "LiveVideoPlayerScreen");
  // The address belongs to the chosen quality: tapping 720p gives q=720.
  EXPECT_EQ(livePlayer()->model.url, link("live/stream/index.m3u8?q=720"));
}

// Opens class 806 with the switch off and then on. The second open follows the new setting without
// a restart, going from the ordinary player to the time-shift player.
TEST_F(LiveVideoClickTest, ATimeShiftLinkOpensTheTimeShiftPlayerOnlyWhenSwitchedOn) {
  EXPECT_FALSE(open(item("806")));
  ASSERT_TRUE(livePlayer());
  EXPECT_EQ(livePlayer()->target, "LiveVideoPlayerScreen");
  tester->navigator().pop();
  tester->pumpAndSettle();

  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.LIVE_REWIND_IOS = "1"; });
  EXPECT_FALSE(open(item("806")));
  ASSERT_TRUE(livePlayer());
  EXPECT_EQ(livePlayer()->target, "NewLivePlayer");
  EXPECT_EQ(livePlayer()->model.videoId, "806");
  EXPECT_EQ(livePlayer()->model.url, link("live/TimeShift/index.m3u8"));
  EXPECT_TRUE(backLandsOn("Live tab"));

  // With the same switch on, class 813 goes to a third player, so the link decides as well as the
  // setting.
  EXPECT_FALSE(open(item("813")));
  EXPECT_EQ(livePlayer()->target, "LiveRewindVideoPlayerScreen");
}

// The stack goes from "Course", "Live tab" to "Course", player. One step back therefore lands on
// "Course".
TEST_F(LiveVideoClickTest, FromANotificationThePlayerReplacesThePageThatOpenedIt) {
  EXPECT_FALSE(open(item("807"), {.fromNotificationHistory = true}));
  ASSERT_TRUE(livePlayer());
  EXPECT_EQ(livePlayer()->model.url, link("liveclasses/stream/index.m3u8?session=807"));
  EXPECT_TRUE(backLandsOn("Course"));
}

TEST_F(LiveVideoClickTest, OpeningAStreamMarksTheViewerAndClosingRemovesTheMark) {
  storeConfiguration([](ConfigurationModel&) {});
  EXPECT_FALSE(open(item("807")));
  // The mark is filed under the schedule key rs-807, not the class id 807. It is written while the
  // player is opening, so it is polled for instead of read once.
  ASSERT_TRUE(driveUntil([&] { return viewer("rs-807") == Json(true); }));
  EXPECT_TRUE(shown("Live stream"));
  EXPECT_TRUE(shown("Live"));
  EXPECT_TRUE(backLandsOn("Live tab"));
  // Removal also takes a while after the page has gone. The entry must disappear, not turn to
  // false.
  EXPECT_TRUE(driveUntil([&] { return viewer("rs-807").is_null(); }));
}

// The web address the screen's page shows, once it has one.
std::string pageShown(engine::ViewTester& tester) {
  // Views without an address yet are passed over, and the result is empty when none has one, so
  // callers can poll until the page is ready.
  for (auto* element : tester.all(engine::find::byType<engine::WebView>())) {
    const auto& page = static_cast<const engine::WebView&>(element->view());
    if (!page.url.empty()) return page.url;
  }
  return "";
}

TEST_F(LiveVideoClickTest, TheWebPlayersLoadTheHostedPageWithItsCookieAndTheEmbedPage) {
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.LIVE_REWIND_IOS = "1"; });
  EXPECT_FALSE(open(item("801", "1")));
  ASSERT_TRUE(driveUntil([&] { return !pageShown(*tester).empty(); }));
  // The class address already has the query "?room=a", so the token follows with an ampersand.
  EXPECT_EQ(pageShown(*tester), link("live/player/801?room=a&token=tok801"));
  const auto& page = static_cast<const engine::WebView&>(tester->element(engine::find::byType<engine::WebView>()).view());
  ASSERT_EQ(page.cookies.size(), 1u);
  // The name is the model's cookie key. The domain is the host without its port and the path is
  // the page's path without its query.
  EXPECT_EQ(page.cookies[0], (engine::WebCookie{.name = "lv", .value = "801", .domain = "127.0.0.1", .path = "/live/player/801"}));
  EXPECT_TRUE(page.headers.contains("Referer"));
  EXPECT_TRUE(shown("Live on the hosted page"));
  EXPECT_TRUE(tester->exists(engine::find::byType<LiveChats>()));
  EXPECT_TRUE(backLandsOn("Live tab"));

  EXPECT_FALSE(open(item("806")));
  ASSERT_TRUE(driveUntil([&] { return !pageShown(*tester).empty(); }));
  // Both sides use embedAddress, so this checks that the player loads its result and not how that
  // address is built.
  EXPECT_EQ(pageShown(*tester), NewLivePlayer::embedAddress(link("live/TimeShift/index.m3u8")));
}

// Opens the player directly with a chosen address, without the class opener. A bare id and a watch
// link both give the chat key dQw4w9WgXcQ, while an address without such an id shows the player
// with no chat.
TEST_F(LiveVideoClickTest, TheYoutubeLiveChatNeedsAnIdFromTheAddress) {
  struct Case {
    const char* url;
    bool chat;
  } cases[] = {{"dQw4w9WgXcQ", true}, {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true}, {"https://vimeo.com/123456789", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    moveTo(tester->element(engine::find::text("Live tab")),
           LiveYoutubePlayer({models::LiveVideoPlayerModel{.url = c.url, .title = "Tube class", .recordingSchedule = ""}}));
    tester->pumpAndSettle();
    auto chats = tester->all(engine::find::byType<LiveChats>());
    ASSERT_EQ(chats.size(), c.chat ? 1u : 0u);
    if (c.chat) EXPECT_EQ(static_cast<const LiveChats&>(chats.front()->view()).videoKey, "dQw4w9WgXcQ");
    EXPECT_TRUE(backLandsOn("Live tab"));
  }
}

// A true result means that the pair cannot be used. One empty, blank, "0", lone quote or null
// value is enough for that, while "a:b" with "c:d" passes, so the texts need not be full web
// addresses.
TEST(LiveDownloadLinks, AreUsableOnlyInPairs) {
  struct Case {
    Json first, second;
    bool unusable;
  } cases[] = {{"a:b", "c:d", false}, {"", "c:d", true}, {"a:b", "0", true}, {"'", "c:d", true}, {"  ", "c:d", true},
               {Json(), "c:d", true}};
  for (const auto& c : cases) {
    models::CourseRecordData details;
    details.downloadLink = value(c.first);
    details.downloadLink2 = value(c.second);
    EXPECT_EQ(LiveVideoHelper::validateDownloadLinks(details), c.unusable) << c.first.dump() << " " << c.second.dump();
  }
}

}  // namespace
}  // namespace app
