/*
 * Checks the meeting and webinar screens by the links they build, the address given to their web
 * view, the wake lock they hold and the page messages that close them. Each screen is pushed over
 * a plain "Live tab" route in a headless tester. The tests call the web view's callbacks by hand
 * in place of a real page, so a page start is reported first and messages or a finished load
 * follow.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/helpers/page_route.h"
#include "app/screens/webinar/webinar.h"
#include "app/screens/zoom/zoom_helper.h"
#include "app/screens/zoom/zoom_web_view_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_views.h"
#include "platform/wakelock/wake_lock.h"
#include "tests/app/ui/ui_fixture.h"
#include "tests/platform/prefs/temp_home.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::text;

// Keeps a set of holder names instead of a flag: the lock counts as held until the last name is
// gone, and enabling twice under one name needs a single disable. Both calls return a completed
// future, so no pumping is needed for them.
class RecordingWakeLock final : public platform::WakeLock {
 public:
  engine::Future<void> enable(std::string holder) override {
    holders.insert(holder);
    return engine::Future<void>::ready();
  }
  engine::Future<void> disable(std::string holder) override {
    holders.erase(holder);
    return engine::Future<void>::ready();
  }
  bool isHeld() const override { return !holders.empty(); }
  std::set<std::string> holders;
};

class LiveMeetingsTest : public testing::UiTest {
 protected:
  void SetUp() override {
    EditionSettings settings = testing::sampleSettings();
    settings.meetingJoinPageUrl = "https://meet.brightfen.test/join";
    // The settings and the wake lock are installed before the first view is shown, so a screen
    // opened later finds both.
    EditionSettings::install(settings);
    UiTest::SetUp();
    platform::installWakeLock(wakeLock);
    show(engine::Text("Live tab"));
  }
  void TearDown() override {
    platform::installWakeLock(nullptr);
    // The store is closed here because the fixture's members, the temporary home among them, are
    // destroyed only after TearDown.
    storage::LocalRepo::closeSharedStore();
    UiTest::TearDown();
  }
  void open(engine::ViewRef page) {
    nav().push(pageRoute(std::move(page))).ignore();
    tester.pumpAndSettle();
  }
  // The cast relies on the finder matching by that same type. The view is looked up on each call,
  // as a rebuild may replace it.
  const engine::WebView& webView() { return static_cast<const engine::WebView&>(tester.element(engine::find::byType<engine::WebView>()).view()); }
  bool shows(const std::string& words) { return tester.exists(text(words)); }

  testing_support::TempHome home;
  std::shared_ptr<RecordingWakeLock> wakeLock = std::make_shared<RecordingWakeLock>();
};

TEST(MeetingLinks, ValuesAreEncodedSoNoneCanAddToTheQuery) {
  // The password "a&b=c" becomes "a%26b%3Dc"; left raw, it would end pwd at "a" and add a
  // parameter b.
  EXPECT_EQ(ZoomHelper::joinLink("812 345", "a&b=c"), "zoommtg://zoom.us/join?confno=812%20345&pwd=a%26b%3Dc");
  EditionSettings settings = testing::sampleSettings();
  settings.meetingJoinPageUrl = "https://meet.brightfen.test/join";
  EditionSettings::install(settings);
  // The name loses its outer blanks, while the inner one is kept as %20.
  EXPECT_EQ(meetingJoinPageUrl("8020", "p&w", "  Asha Verma "),
            "https://meet.brightfen.test/join?meetingNumber=8020&password=p%26w&userName=Asha%20Verma");
}

TEST_F(LiveMeetingsTest, TheMeetingPageJoinsUnderTheTrimmedNameAndHoldsTheScreenAwakeWhileOpen) {
  models::SignInData user;
  user.userid = "101";
  user.name = "  Asha ";
  auto stored = storage::LocalRepo().setUserData(user);
  // The user must be stored before the page opens, since the userName in its address comes from
  // there.
  ASSERT_TRUE(tester.pumpUntil([&] { return stored.isReady(); }));
  open(std::make_shared<ZoomWebViewScreen>("8020", "pw&802"));
  ASSERT_TRUE(tester.pumpUntil([&] { return tester.exists(engine::find::byType<engine::WebView>()); }));
  EXPECT_EQ(webView().url, "https://meet.brightfen.test/join?meetingNumber=8020&password=pw%26802&userName=Asha");
  EXPECT_TRUE(wakeLock->isHeld());
  // The back action leaves the meeting and lets the screen sleep again.
  nav().maybePop().ignore();
  tester.pumpAndSettle();
  EXPECT_TRUE(shows("Live tab"));
  EXPECT_FALSE(wakeLock->isHeld());
}

class WebinarTest : public LiveMeetingsTest {
 protected:
  static constexpr const char* kPlayer = "https://webinar.brightfen.test/webinar-player?webinarId=rs-814";
  void openWebinar() {
    open(std::make_shared<Webinar>(kPlayer));
    // Reports the player's own address as the current page; messages count only while the page is
    // of the webinar's origin.
    webView().onPageStarted(kPlayer);
  }
  void post(const std::string& message) {
    // The handler is copied out of the map, since running it may close the screen and with it the
    // view that owns the map.
    const auto handler = webView().javaScriptChannels.at("webinarMessage");
    handler(message);
    tester.pumpAndSettle();
  }
};

TEST_F(WebinarTest, TheFirstSessionMessageIsShownAndClosesTheScreenLaterOnesAreIgnored) {
  struct Case {
    std::string message;
    std::string shown;
  } cases[] = {
      {R"([{"type":"webinar-user-kicked"}])", "You have been removed from the webinar."},
      {R"([{"type":"webinar-user-left"}])", "You have left the webinar."},
      {R"([{"type":"webinar-tab-duplicate"}])", "This webinar is already open in another tab."},
      {R"([{"type":"webinar-ended"}])", "The live session has ended."},
      {R"(["not a map"])", "The live session has ended."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    openWebinar();
    // One copied handler takes both messages before a frame is pumped, so the second arrives while
    // the first is still closing the screen.
    const auto handler = webView().javaScriptChannels.at("webinarMessage");
    handler(c.message);
    handler(R"([{"type":"webinar-ended"}])");  // a second word changes nothing
    tester.pumpAndSettle();
    EXPECT_TRUE(shows(c.shown));
    EXPECT_TRUE(shows("Live tab")) << "the screen closed";
    EXPECT_EQ(routeCount(), 1u) << "closed once";
    // Lets the message go before the next case. The last two cases expect the same words, so a
    // leftover could answer for a missing one.
    tester.pump(3s);
    tester.pumpAndSettle();
  }
}

TEST_F(WebinarTest, APageOfAnotherOriginCannotCloseTheScreen) {
  openWebinar();
  webView().onPageStarted("https://elsewhere.test/page");
  post(R"([{"type":"webinar-ended"}])");
  EXPECT_FALSE(shows("The live session has ended."));
  // Two routes are the "Live tab" and the webinar, which is still open.
  EXPECT_EQ(routeCount(), 2u);
  EXPECT_EQ(webView().permissionOrigins, std::vector<std::string>{"https://webinar.brightfen.test"});
  // The page script forwards only the four types, and only from the page's own origin.
  const std::string script = webView().userScripts.at(0).source;
  // At document start the listener is in place before the page's own scripts can post anything.
  EXPECT_EQ(webView().userScripts.at(0).injectAt, engine::WebScriptInjection::documentStart);
  EXPECT_NE(script.find("event.origin !== window.location.origin"), std::string::npos);
  for (const char* type : {"webinar-ended", "webinar-user-left", "webinar-user-kicked", "webinar-tab-duplicate"})
    EXPECT_NE(script.find(type), std::string::npos) << type;
}

TEST_F(WebinarTest, TheLoadingOverlayGoesThreeSecondsAfterTheFirstFinishedLoad) {
  openWebinar();
  EXPECT_TRUE(tester.exists(engine::find::byType<Loading>()));
  // The three seconds run from the finished load and not from opening, so ten seconds without one
  // change nothing.
  tester.pump(10s);
  EXPECT_TRUE(tester.exists(engine::find::byType<Loading>())) << "a page that never finishes keeps the overlay";
  webView().onPageFinished(kPlayer);
  // The two pumps bracket the limit: the overlay is still there at 2.9 s and gone at 3.1 s.
  tester.pump(2900ms);
  EXPECT_TRUE(tester.exists(engine::find::byType<Loading>()));
  tester.pump(200ms);
  EXPECT_FALSE(tester.exists(engine::find::byType<Loading>()));
  webView().onPageStarted(kPlayer);
  webView().onPageFinished(kPlayer);
  tester.pump();
  EXPECT_FALSE(tester.exists(engine::find::byType<Loading>())) << "a later load shows no overlay again";
  EXPECT_TRUE(static_cast<bool>(webView().onFullScreenChanged)) << "the page may go full screen, and the app follows";
}

}  // namespace
}  // namespace app
