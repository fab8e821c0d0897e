/*
 * Drives current affairs, the feed, the blogs, the Telegram invite and reminder, and the course
 * tabs that embed some of them. Two kinds of waiting are kept apart: pumping with a duration moves
 * the fake clock and so fires the app's timers, while running the loop lets requests reach the
 * server and replies come back. An invite test therefore moves the clock, waits for the request,
 * and then pumps once more to draw the answer. Tests replace replies with faults on single paths
 * and clear them to get the sample's own answer back. Request counts add up over a whole test, so
 * loops compare them with a count taken before.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/blocs/blogs/blogs_bloc.h"
#include "app/blocs/daily_quiz/daily_quiz_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/pc3_course_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/blogs/blogs.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/current_affairs/current_affairs.h"
#include "app/screens/feed/feed.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/home/home.h"
#include "app/screens/membership/connect_youtube_widget.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/quiz/daily_quiz_card.h"
#include "app/screens/quiz/quiz_questions_page.h"
#include "app/screens/telegram/telegram.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/web/my_web_view.h"
#include "engine/widgets/widgets.h"
#include "platform/launcher/fake_launcher.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;
using testing::Json;
using namespace std::chrono_literals;

// Current affairs, the feed, the blogs and the Telegram invite headless against the sample
// institute, signed in as the sample student, on the fake clock.
class SocialScreensTest : public testing::ProfileFixture {
 protected:
  // Waits for a widget of type V and returns its configuration, or null when it does not come. The
  // pointer is good only as long as the widget stays in the tree.
  template <class V>
  const V* opened() {
    if (!pumpUntil([&] { return tester->exists(byType<V>()); })) return nullptr;
    return &static_cast<const V&>(tester->element(byType<V>()).view());
  }
  // Matches image widgets by their asset path. The path is copied into the predicate because the
  // finder is used after this call has returned.
  static engine::Finder asset(std::string path) {
    return engine::find::byPredicate("asset " + path, [path](const engine::Element& element) {
      const auto* image = dynamic_cast<const engine::Image*>(&element.view());
      return image && image->location == path;
    });
  }
  std::string host() const { return server.rootUrl(); }
  std::size_t invites() const { return server.requestsTo("/api/telegram/fetchTelegramLink").size(); }
  // The request has gone out; its answer is then waited for by what it shows.
  void settleReply(std::size_t requests) {
    // `requests` is the total since the test began and has to be met exactly. It proves only that
    // the server got the request, not that the app has handled the reply, so callers go on to wait
    // for a text or a log line.
    ASSERT_TRUE(loop.runUntil([&] { return invites() == requests; }));
    loop.runUntilIdle();
    tester->pump();
  }
  // The "Paid" text is the element inviteFor() opens its dialog from, so this page has to be open
  // first.
  void paidPage() { open(std::make_shared<CustomScaffold>(CustomScaffoldOptions{.body = engine::Text("Paid"), .title = "Checkout"})); }
  void inviteFor(const std::string& itemId) {
    // The dialog's task is detached because the test itself has to move it along, step by step,
    // while it is open.
    UIHelper::showTelegramLinkDialog(tester->element(text("Paid")), itemId, "1").detach();
    tester->pump();
  }
  // The start-up configuration stored with only the current-affairs kinds `tabs` switches on.
  template <class Tabs>
  void storeCurrentAffairs(Tabs tabs) {
    storeConfiguration([&](ConfigurationModel& configuration) {
      // Emptied first, so that kinds switched on in the configuration as it was do not appear as
      // extra tabs.
      configuration.currentAffairsRemoteConfig = {};
      tabs(configuration.currentAffairsRemoteConfig);
    });
  }
  // Gives the tabs Today, Videos, Monthly and Bytes in that order. Only the daily one gets a title
  // of its own; the tests find the others by their default labels.
  void storeFourTabs() {
    storeCurrentAffairs([](CurrentAffairsRemoteConfig& ca) {
      ca.DAILY_IN_CURRENT_AFFAIRS = "1", ca.DAILY_CURRENT_AFFAIRS_POSITION = "1", ca.DAILY_IN_CURRENT_AFFAIRS_TITLE = "Today";
      ca.VIDEOS_IN_CURRENT_AFFAIRS = "1", ca.VIDEOS_CURRENT_AFFAIRS_POSITION = "2";
      ca.MONTHLY_IN_CURRENT_AFFAIRS = "1", ca.MONTHLY_CURRENT_AFFAIRS_POSITION = "3";
      ca.BYTES_IN_CURRENT_AFFAIRS = "1", ca.BYTES_CURRENT_AFFAIRS_POSITION = "4";
    });
  }
};

TEST_F(SocialScreensTest, TheInviteAsksAfterFiveSecondsAgainFiveSecondsAfterANotYetAndThenShowsTheLink) {
  paidPage();
  inviteFor("101");  // the sample's pending item: no link at the first request
  EXPECT_TRUE(shows("Generating telegram link..."));
  EXPECT_FALSE(tester->exists(engine::find::byIcon(engine::Icons::close))) << "no close button while loading";
  tester->tapBarrier();
  tester->pump();
  EXPECT_TRUE(shows("Generating telegram link...")) << "a tap outside does not close it";

  // 4.9 s passes without a request and the next 0.1 s sends it, which pins the delay at five
  // seconds from both sides.
  tester->pump(4900ms);
  EXPECT_EQ(invites(), 0u);
  tester->pump(100ms);
  // The clock stands still until the app has logged the 404. The next five seconds count from that
  // moment, so moving on at the server's request count could be too early.
  ASSERT_TRUE(loop.runUntil([&] { return anyLogContains("no link yet"); })) << "the first answer is 404";
  tester->pump();
  EXPECT_EQ(invites(), 1u);
  EXPECT_EQ(server.requestsTo("/api/telegram/fetchTelegramLink").back().at("item_type"), "1");
  EXPECT_TRUE(shows("Generating telegram link...")) << "a 404 is not the end";
  // The same two steps again: the second request goes out ten seconds after the dialog opened.
  tester->pump(4900ms);
  EXPECT_EQ(invites(), 1u);
  tester->pump(100ms);
  settleReply(2);
  ASSERT_TRUE(waitFor("https://t.me/+brightfen-1-101-2")) << tester->dumpTree();
  EXPECT_TRUE(shows("Join"));

  // Closing leads on to the success screen, alone on the stack.
  tester->tap(engine::find::byIcon(engine::Icons::close));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<Home>()); }));
  tester->pumpAndSettle();
  // A single route shows that the checkout page and the dialog were removed rather than covered.
  EXPECT_EQ(tester->navigator().routes().size(), 1u);
}

TEST_F(SocialScreensTest, AnAlreadyConnectedStudentGoesStraightOnToTheSuccessScreenWithAClearedStack) {
  const char* link = "/api/telegram/fetchTelegramLink";
  // The second round runs in the same app and on the same server, hence `before`: its requests are
  // counted from what the first round left.
  for (const bool onTheSecondTry : {false, true}) {
    SCOPED_TRACE(onTheSecondTry ? "404, then 409" : "409 at once");
    const std::size_t before = invites();
    paidPage();
    if (onTheSecondTry)
      server.faults().set(link, Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status":404,"message":"not yet","data":{}})"});
    inviteFor("31");  // the sample's connected item
    tester->pump(5s);
    settleReply(before + 1);
    if (onTheSecondTry) {
      // The second ask is timed from the handled 404, so the clock moves on only after it.
      ASSERT_TRUE(loop.runUntil([&] { return anyLogContains("no link yet"); }));
      tester->pump();
      EXPECT_TRUE(shows("Generating telegram link..."));
      // With the fault gone, the second ask reaches the sample's own answer for item 31, which
      // says that the student is already connected.
      server.faults().clear(link);
      tester->pump(5s);
      settleReply(before + 2);
    }
    ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<Home>()); }));
    tester->pumpAndSettle();
    EXPECT_EQ(tester->navigator().routes().size(), 1u) << "neither the checkout nor the dialog stays below";
  }
}

TEST_F(SocialScreensTest, AnInviteAnswerWithoutALinkEndsTheWaitWithOnlyTheCloseButton) {
  // `data` is an object that merely lacks the link. This counts as a finished answer, with nothing
  // to join and nothing to retry, whereas a `data` of the wrong type brings the retry button.
  server.faults().set("/api/telegram/fetchTelegramLink",
                      Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status":200,"message":"ok","data":{}})"});
  paidPage();
  inviteFor("40");
  tester->pump(5s);
  settleReply(1);
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(engine::find::byIcon(engine::Icons::close)); })) << tester->dumpTree();
  EXPECT_FALSE(shows("Generating telegram link..."));
  EXPECT_FALSE(shows("Unable to generate link right now."));
  EXPECT_FALSE(shows("Join"));
}

TEST_F(SocialScreensTest, InTheMembershipEditionTheClosedInviteLeadsToTheCongratulationsAndThenHome) {
  // Switched before the dialog opens, as the edition decides which screen follows the invite.
  config().flavor = flavorAt(247);
  paidPage();
  // Item 31 is already connected, so the dialog goes on by itself and nothing has to be tapped.
  inviteFor("31");
  tester->pump(5s);
  settleReply(1);
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<OstravellePostPaymentCongratulationsScreen>()); })) << tester->dumpTree();
  EXPECT_FALSE(tester->exists(byType<Home>()));
  // 2.1 s is just past the two seconds the congratulations stay.
  tester->pump(2100ms);
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(byType<Home>()); }));
}

TEST_F(SocialScreensTest, AFailedOrUnknownInviteAnswerOffersRetryWhichWaitsAgain) {
  // Four ways to miss a usable answer: a failure status, a status the app does not know, a list
  // where an object belongs, and a link that is a number. All of them must end in the same retry
  // offer.
  for (const char* body : {R"({"status":500,"message":"down","data":{}})", R"({"status":202,"message":"queued","data":{}})",
                           R"({"status":200,"message":"ok","data":[]})", R"({"status":200,"message":"ok","data":{"invite_link":7}})"}) {
    SCOPED_TRACE(body);
    server.faults().set("/api/telegram/fetchTelegramLink", Fault{.kind = FaultKind::GivenBody, .status = 200, .body = body});
    const std::size_t before = invites();
    paidPage();
    inviteFor("40");
    tester->pump(5s);
    settleReply(before + 1);
    ASSERT_TRUE(waitFor("Unable to generate link right now.")) << tester->dumpTree();
    tester->tap(text("Retry"));
    tester->pump();
    EXPECT_TRUE(shows("Retrying to generate link."));
    tester->pump(4900ms);
    EXPECT_EQ(invites(), before + 1) << "the retry waits its five seconds too";
    // Cleared while the retry is still waiting, so the request sent after the last 100 ms gets the
    // sample's real link.
    server.faults().clear("/api/telegram/fetchTelegramLink");
    tester->pump(100ms);
    settleReply(before + 2);
    EXPECT_TRUE(waitFor("Join")) << "the retry brought the link";
  }
}

TEST_F(SocialScreensTest, TheReminderStoresAConnectedItemAndAsksNoMoreAndShowsALink) {
  open(std::make_shared<TelegramLinkReminderWidget>("31", "10"));
  // No time is pumped before this: unlike the dialog, the reminder asks as soon as it opens.
  settleReply(1);
  // The log line shows that the reply has been handled; only then is it worth reading the stored
  // status.
  ASSERT_TRUE(loop.runUntil([&] { return anyLogContains("already connected"); }));
  EXPECT_TRUE(wait(storage::LocalRepo().getTelegramConnectStatusByCourseId("31")));
  EXPECT_FALSE(shows("Join our Telegram Group"));
  open(std::make_shared<TelegramLinkReminderWidget>("31", "10"));
  // Gives a wrongly sent request the chance to reach the server before the count is checked.
  loop.runUntilIdle();
  tester->pump();
  EXPECT_EQ(invites(), 1u) << "the next opening sends no request";

  // Another course still asks, so the stored status holds for one course and not for all of them.
  open(std::make_shared<TelegramLinkReminderWidget>("40", "10"));
  settleReply(2);
  EXPECT_TRUE(waitFor("Join our Telegram Group"));
  EXPECT_EQ(server.requestsTo("/api/telegram/fetchTelegramLink").back().at("item_type"), "10");
}

TEST_F(SocialScreensTest, CurrentAffairsTabsAreTheSwitchedOnKindsInTheirPositionsOrder) {
  using Config = CurrentAffairsRemoteConfig;
  // Keeps the labels and drops the pages, since the order and the choice of tabs can be checked
  // without opening a screen.
  auto labels = [](const Config& config) {
    std::vector<std::string> shown;
    for (const auto& [label, page] : currentAffairsTabs(config)) shown.push_back(label);
    return shown;
  };
  Config config;
  // Bytes stands at 3, Videos and Quiz both at 1. Sorting gives Videos, Quiz, Bytes, and the tie
  // is settled by the fixed order, not by the order of these assignments.
  config.BYTES_IN_CURRENT_AFFAIRS = "1", config.BYTES_CURRENT_AFFAIRS_POSITION = "3";
  config.VIDEOS_IN_CURRENT_AFFAIRS = "1", config.VIDEOS_CURRENT_AFFAIRS_POSITION = "1";
  config.QUIZ_IN_CURRENT_AFFAIRS = "1", config.QUIZ_CURRENT_AFFAIRS_POSITION = "1";
  // Only the exact text "1" switches a kind on: "0", "true" and "01" all leave it out.
  config.PDF_IN_CURRENT_AFFAIRS = "0", config.DAILY_IN_CURRENT_AFFAIRS = "true", config.MONTHLY_IN_CURRENT_AFFAIRS = "01";
  EXPECT_EQ(labels(config), (std::vector<std::string>{"Videos", "Quiz", "Bytes"})) << "equal positions keep the fixed order";

  // A negative position is allowed and comes before 1, so the daily tab moves to the front.
  config.DAILY_IN_CURRENT_AFFAIRS = "1", config.DAILY_CURRENT_AFFAIRS_POSITION = "-2", config.DAILY_IN_CURRENT_AFFAIRS_TITLE = "Today";
  // An empty title is used as it is. Only a title that is not set falls back to the default label.
  config.QUIZ_IN_CURRENT_AFFAIRS_TITLE = "";
  config.PDF_IN_CURRENT_AFFAIRS = "1";  // no position: last
  EXPECT_EQ(labels(config), (std::vector<std::string>{"Today", "Videos", "", "Bytes", "PDF"}));
  EXPECT_TRUE(labels(Config{}).empty());
}

TEST_F(SocialScreensTest, EachTabAsksOnceWhenFirstShownAndADocumentOpensByItsLinksEnding) {
  storeFourTabs();
  open(std::make_shared<CurrentAffairs>("Current Affairs"));
  ASSERT_TRUE(waitFor("Daily Current Affairs: 16 December")) << tester->dumpTree();
  EXPECT_FALSE(shows("Monthly Digest: November 2026")) << "the daily tab lists type 1 only";
  // The videos tab exists already, so the zero shows that its request waits until the tab is
  // shown.
  EXPECT_EQ(sent("get/examspecialv2"), 0u) << "a tab not yet shown asks nothing";

  tester->tap(text("Monthly"));
  tester->pumpAndSettle();
  ASSERT_TRUE(waitFor("Monthly Digest: November 2026"));
  tester->tap(text("Videos"));
  ASSERT_TRUE(waitFor("This Week in Current Affairs"));
  // Leaves the videos tab and comes back to it, which would send a second request if its page were
  // thrown away in between.
  tester->tap(text("Today"));
  tester->pumpAndSettle();
  tester->tap(text("Videos"));
  tester->pumpAndSettle();
  EXPECT_EQ(sent("get/examspecialv2"), 1u) << "kept alive: no second request";
  // Both tabs use the same path, so two requests in all means one for each.
  EXPECT_EQ(sent("get/currentaffairs"), 2u) << "the daily and the monthly tab each asked once";

  // ".pdf" at the end opens the viewer; anything else, ".PDF" too, the web page.
  tester->tap(text("Today"));
  tester->pumpAndSettle();
  tester->tap(text("Daily Current Affairs: 16 December"));
  const auto* viewer = opened<MyPDFViewer>();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->bucket.name, "Daily Current Affairs: 16 December");
  EXPECT_EQ(viewer->bucket.type, "1401");
  tester->pageBack();
  tester->pumpAndSettle();
  // The tile is opened by itself, because it needs only its data object and not the list around
  // it.
  models::CaDailyMonthlyData upper;
  upper.id = "9", upper.title = "Upper case", upper.pdfLink = host() + "files/reading/digest.PDF", upper.type = "1";
  open(std::make_shared<NewsTile>(upper));
  tester->tap(text("Upper case"));
  const auto* page = opened<MyWebView>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->url, upper.pdfLink);
}

TEST_F(SocialScreensTest, AFailedCurrentAffairsRequestShowsOfflineOnItsOwnPage) {
  storeFourTabs();
  // Only the videos path fails; the daily list comes from another path and must not suffer.
  server.faults().set("/api/get/examspecialv2", Fault{.kind = FaultKind::Envelope, .status = 500});
  open(std::make_shared<CurrentAffairs>("Current Affairs"));
  ASSERT_TRUE(waitFor("Daily Current Affairs: 16 December"));
  tester->tap(text("Videos"));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<Offline>()); })) << tester->dumpTree();
  tester->tap(text("Today"));
  tester->pumpAndSettle();
  EXPECT_TRUE(shows("Daily Current Affairs: 16 December")) << "the other tab keeps its list";
}

TEST_F(SocialScreensTest, FeedPostsOpenWhatTheirKindSaysAndTheShareTextIsTheAppsInvitation) {
  // Builds posts that differ only in kind and address, so a different target can come only from
  // those two.
  auto post = [](const char* type, std::string url = "") {
    models::FeedData p;
    p.id = "1", p.title = "Post", p.itemType = type, p.itemId = "40", p.url = std::move(url), p.imageUrl = "http://x/p.png";
    return p;
  };
  // Kinds 2 and 3 lead nowhere even with an address, whereas kind 7 depends on having one.
  EXPECT_EQ(feedPostTarget(post("2", "https://brightfen.test")), nullptr);
  EXPECT_EQ(feedPostTarget(post("3", "https://brightfen.test")), nullptr);
  EXPECT_EQ(feedPostTarget(post("7")), nullptr) << "another kind without an address";
  EXPECT_NE(dynamic_cast<const MyImageViewer*>(feedPostTarget(post("0")).get()), nullptr);
  EXPECT_NE(dynamic_cast<const CourseDetails*>(feedPostTarget(post("1")).get()), nullptr);
  // Kept in a variable because `folder` points into it. The checks above can use a temporary, as
  // they compare the pointer within the same expression.
  const engine::ViewRef folderTarget = feedPostTarget(post("10"));
  const auto* folder = dynamic_cast<const FolderCourseById*>(folderTarget.get());
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->id, "40");
  const engine::ViewRef webTarget = feedPostTarget(post("7", "https://brightfen.test/a"));
  const auto* web = dynamic_cast<const MyWebView*>(webTarget.get());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->url, "https://brightfen.test/a");

  // Kind "5" leaves the app for YouTube addresses only.
  auto desktop = std::make_shared<platform::FakeLauncher>();
  platform::installLauncher(desktop);
  open(std::make_shared<FeedCard>(post("5", "https://brightfen.test/page"), false));
  tester->tap(text("Post"));
  // Lets anything the tap may have started run out, so that the two checks for "nothing happened"
  // mean something.
  loop.runUntilIdle();
  EXPECT_TRUE(desktop->asked.empty());
  // Two is the count with just the card's page open, so a page opened by the tap would make it
  // three.
  EXPECT_EQ(tester->navigator().routes().size(), 2u) << "nothing opened in the app";
  open(std::make_shared<FeedCard>(post("5", "https://www.youtube.com/watch?v=revision001"), false));
  tester->tap(text("Post"));
  ASSERT_TRUE(loop.runUntil([&] { return !desktop->opened.empty(); }));
  EXPECT_THAT(desktop->opened.back(), ::testing::HasSubstr("revision001"));
  // This fixture has no TearDown of its own, so the test takes its launcher out again.
  platform::installLauncher(nullptr);

  // The share text is put together from these two values: the title appears twice in it and the id
  // ends the store address.
  FlavorConfig::instance().appTitle = "Brightfen";
  FlavorConfig::instance().appId = "6450000001";
  EXPECT_EQ(feedShareText(),
            "Get feeds on Brightfen. Check out this feed for \nWelcome to Brightfen \n\n\n\n Download the App \n\n"
            "https://apps.apple.com/app/id6450000001");
}

TEST_F(SocialScreensTest, TheFeedShowsItsPostsAndItsShareControlOnlyWhenSharingIsOn) {
  open(std::make_shared<Feed>("Recent Updates", "-1", true));
  ASSERT_TRUE(waitFor("JEE 2027 batch admissions are open")) << tester->dumpTree();
  EXPECT_FALSE(tester->exists(asset("assets/images/share.png")));
  EXPECT_EQ(server.requestsTo("/api/get/getposts").back().at("courseid"), "-1");
  // The new size forces a layout and a redraw, which must not start the loading again.
  tester->setWindowSize({420, 800});
  tester->pumpAndSettle();
  EXPECT_EQ(sent("get/getposts"), 1u) << "a redraw asks nothing";

  // Stored before the next two feeds are opened; the feed already on screen was built without it.
  storeConfiguration([](ConfigurationModel& configuration) { configuration.basicRemoteConfig.ENABLE_FEEDS_SHARING = "1"; });
  server.faults().set("/api/get/getposts",
                      Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status":200,"message":"ok","data":[],"total":0})"});
  open(std::make_shared<Feed>("", "40", false));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<NoData>()); }));
  // The title is empty here, so the text cannot come from the title as it does on the audio
  // screen.
  EXPECT_EQ(static_cast<const NoData&>(tester->element(byType<NoData>()).view()).message, "No Posts") << "the tab's empty text";
  server.faults().clear("/api/get/getposts");
  open(std::make_shared<Feed>("Feeds", "", true));
  ASSERT_TRUE(waitFor("JEE 2027 batch admissions are open"));
  EXPECT_TRUE(tester->exists(asset("assets/images/share.png")));
}

TEST_F(SocialScreensTest, BlogsAskForTheNextPageFromTheCountHeldAndARedrawKeepsThePaging) {
  open(std::make_shared<Blogs>("Blogs"));
  ASSERT_TRUE(waitFor("How to revise Physics in 30 days")) << tester->dumpTree();
  EXPECT_EQ(server.requestsTo("/api/get/blogsv2").back().at("start"), "0");
  // Low enough that the ten cards overflow it, each as tall as the headless tester takes a row.
  // The shorter window may itself bring the end of the list into view and ask for page two.
  tester->setWindowSize({400, 480});
  tester->pumpAndSettle();
  // Reads the bloc again at each call, so the loop below sees the present state and not a copy
  // from before.
  const auto blogs = [&] { return tester->element(byType<Blogs>()).read<BlogsBloc>().state(); };
  // Scrolled to the end until the empty third page has answered; each page waits for the last.
  ASSERT_TRUE(pumpUntil([&] {
    // Scrolled anew at each try, because every page that arrives makes the list longer and moves
    // its end away.
    tester->scrollToEnd();
    return std::holds_alternative<AllBlogsDataLoaded>(blogs());
  }));
  const auto asked = server.requestsTo("/api/get/blogsv2");
  ASSERT_EQ(asked.size(), 3u);
  // The starts trace the paging: ten cards are held after the first reply, so the second request
  // starts at 10. It brings five more, so the third starts at 15, comes back empty and ends the
  // paging.
  EXPECT_EQ(asked[1].at("start"), "10") << "a resize does not start again";
  EXPECT_EQ(asked[2].at("start"), "15");
  tester->pumpAndSettle();
  // Dragging down moves the list back from its end, so the scrolling that follows reaches the end
  // afresh. That arrival would ask for another page if the paging were still open.
  tester->drag(byType<BlogCard>().last(), {0, 200});
  tester->scrollUntilVisible(text("The last week before the exam"));
  tester->scrollToEnd();
  loop.runUntilIdle();
  EXPECT_EQ(server.requestsTo("/api/get/blogsv2").size(), 3u) << "after the empty page nothing more is asked";
}

TEST_F(SocialScreensTest, TelegramGroupsListTheirCardsAndABrokenReplyShowsItsError) {
  open(std::make_shared<Telegram>("40", "10"));
  ASSERT_TRUE(waitFor("JEE 2027: Doubts and Announcements"));
  EXPECT_TRUE(shows("JEE 2027: Daily Practice Problems"));
  // The reply has `msg` but no `message`. This list needs the latter, and the error text names the
  // missing key.
  server.faults().set("/api/get/telegram",
                      Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status":200,"msg":"ok","data":[]})"});
  open(std::make_shared<Telegram>("40", "10"));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(engine::find::textContaining("message")); })) << tester->dumpTree();
  EXPECT_FALSE(tester->exists(byType<NoData>())) << "an error, not an empty list";
}

TEST_F(SocialScreensTest, CourseTabsEmbedTheFeedAndTheTelegramGroupsOfTheirOwnCourse) {
  // Gives null for a label that is not there. The casts below pass the null on, so a missing tab
  // fails at the assertion instead of crashing.
  auto pageOf = [](const TabLayoutTabs& tabs, const std::string& label) -> engine::ViewRef {
    for (const auto& [shown, page] : tabs)
      if (shown == label) return page;
    return nullptr;
  };
  // A plain course asks for its groups with item type "1", a folder-wise one with "10".
  for (const auto& [folderWise, type] : {std::pair{"0", "1"}, std::pair{"1", "10"}}) {
    SCOPED_TRACE(folderWise);
    const auto course = models::AllCourseData::fromJson(Json{{"id", "40"}, {"is_paid", "1"}, {"folder_wise_course", folderWise},
                                                             {"enable_tabs_control", "1"}, {"show_feed_tab", "1"}, {"show_telegram_tab", "1"}});
    const auto tabs = PC3CourseHelper::courseTabs(course, nullptr);
    // `groups` and `posts` own the pages, so the raw pointers taken from them stay good until the
    // end of the round.
    const auto groups = pageOf(tabs, "Telegram");
    const auto* telegram = dynamic_cast<const Telegram*>(groups.get());
    ASSERT_TRUE(telegram);
    EXPECT_EQ(telegram->courseId, "40");
    EXPECT_EQ(telegram->itemType, type);
    const auto posts = pageOf(tabs, "Feed");
    const auto* feed = dynamic_cast<const Feed*>(posts.get());
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->title, "") << "the tab form";
    EXPECT_EQ(feed->courseId, "40");
    EXPECT_FALSE(feed->showAppBar);
  }

  // The folder course page builds its tabs through another function, which has to arrive at the
  // same item type and course. No tab switches are set here because the wanted tab is passed in
  // directly.
  const auto folder = models::AllCourseData::fromJson(Json{{"id", "40"}, {"folder_wise_course", "1"}});
  const auto groups = folderCourseTabPage(FolderCourseTab{.kind = FolderCourseTabKind::telegram, .label = "Telegram"}, folder, {});
  ASSERT_TRUE(dynamic_cast<const Telegram*>(groups.get()));
  EXPECT_EQ(dynamic_cast<const Telegram*>(groups.get())->itemType, "10");
  const auto posts = folderCourseTabPage(FolderCourseTab{.kind = FolderCourseTabKind::feed, .label = "Feed"}, folder, {});
  ASSERT_TRUE(dynamic_cast<const Feed*>(posts.get()));
  EXPECT_EQ(dynamic_cast<const Feed*>(posts.get())->courseId, "40");
}

TEST_F(SocialScreensTest, TheQuizTabOpensItsLoaderOnlyWhileItsPageIsInFrontAndClosesOnlyItsOwn) {
  storeCurrentAffairs([](CurrentAffairsRemoteConfig& ca) { ca.QUIZ_IN_CURRENT_AFFAIRS = "1", ca.QUIZ_CURRENT_AFFAIRS_POSITION = "1"; });
  open(std::make_shared<CurrentAffairs>("Current Affairs"));
  ASSERT_TRUE(waitFor("Current Affairs Weekly Quiz")) << tester->dumpTree();
  EXPECT_EQ(server.requestsTo("/api/get/quiztitles").back().at("uniqueexam"), "current affairs");

  // Another page in front: the quiz bloc's states leave this tab alone.
  auto& quizzes = tester->element(text("Current Affairs Weekly Quiz")).read<DailyQuizBloc>();
  // Pushed from the quiz tab's own element, so the tab stays alive underneath and goes on
  // listening to its bloc.
  moveTo(tester->element(text("Current Affairs Weekly Quiz")), std::make_shared<CustomScaffold>(CustomScaffoldOptions{
                                                                   .body = engine::Text("Above"), .title = "Above"}));
  tester->pumpAndSettle();
  // Taken once the new page has settled, so that any later change in the count is due to the quiz
  // states.
  const auto routes = tester->navigator().routes().size();
  models::QuizTitlesData quiz;
  quiz.id = "921", quiz.title = "Current Affairs Weekly Quiz", quiz.exam = "current affairs";
  // Sent straight to the bloc, since the card lies under the other page and cannot be tapped.
  quizzes.add(LoadQuizQuestions{"-1", quiz.exam, quiz});
  // With the questions loaded, both the state that opens the loader and the one that closes it and
  // opens the quiz have gone by.
  ASSERT_TRUE(loop.runUntil([&] { return std::holds_alternative<QuizQuestionsLoaded>(quizzes.state()); }));
  tester->pumpAndSettle();
  EXPECT_EQ(tester->navigator().routes().size(), routes) << "no loader, no quiz page, nothing closed";
  EXPECT_TRUE(shows("Above"));

  // In front again: its card's questions open the quiz page over a closed loader.
  tester->pageBack();
  tester->pumpAndSettle();
  // The go arrow: the card's last icon.
  tester->tap(engine::descendantOf(byType<QuizCard>(), engine::find::byIcon(engine::IconData{0, "MaterialIcons", "arrow_forward"})).last());
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<QuizQuestionsPage>()); })) << tester->dumpTree();
  tester->pumpAndSettle();
  // The loader's text must be gone from beneath the quiz page, which shows that the loader was
  // closed and not just covered.
  EXPECT_FALSE(shows("Please wait..."));
}

}  // namespace
}  // namespace app
