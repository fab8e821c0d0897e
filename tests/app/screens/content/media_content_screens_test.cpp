/*
 * Checks what the timetable, audio, shorts and membership screens show and which requests they
 * send, with the widgets driven by a tester instead of a real window. Each test opens a screen,
 * waits until an expected text or widget turns up, and then reads the built widgets, the server's
 * request log or the fake launcher. Replies come from the sample server unless a test has set a
 * fault on a path, which has to happen before the screen that asks is opened. Delays pass only as
 * the tests pump the clock forward. The membership tests add a signed-in realtime database and
 * play the browser's part in linking an account.
 */
#include <gmock/gmock.h>

#include <httplib.h>

#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/audio/audio.h"
#include "app/screens/home/home.h"
#include "app/screens/live/live_upcoming_card.h"
#include "app/screens/membership/connect_youtube_widget.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/screens/video_shorts/video_shorts.h"
#include "app/screens/video_timetable/video_timetable.h"
#include "app/ui/state_views.h"
#include "engine/codec/binary_messenger.h"
#include "engine/media/media_client.h"
#include "engine/testing/fake_media_host.h"
#include "platform/launcher/fake_launcher.h"
#include "tests/app/firebase/database_sign_in.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using devserver::Fault;
using devserver::FaultKind;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using ::testing::HasSubstr;

// The timetable, audio, shorts and membership screens headless against the sample institute.
class MediaContentScreensTest : public testing::ProfileFixture {
 protected:
  // The messenger and the launcher are global hooks pointed at this test's own members, so
  // whatever is installed here has to be taken out again in TearDown.
  void SetUp() override {
    ProfileFixture::SetUp();
    // The configuration read once is held for the run; each test starts without one.
    config().remoteAppConfig = nullptr;
    // The widgets talk to the app end of the pair and `host` listens on the other end, so a clip
    // opened by a screen turns up as a player in the fake host.
    engine::media::useMediaMessenger(&messengers.app());
    platform::installLauncher(desktop);
  }
  // The base fixture is torn down first, with both hooks still in place. Clearing them afterwards
  // keeps the raw messenger pointer from outliving the member it points to.
  void TearDown() override {
    ProfileFixture::TearDown();
    config().remoteAppConfig = nullptr;
    platform::installLauncher(nullptr);
    engine::media::useMediaMessenger(nullptr);
  }
  // `path` goes in without the leading "/api/". The HTTP status stays 200, so a failure the screen
  // then shows comes from the body alone. A second call for the same path replaces the first body.
  void givenBody(const std::string& path, const std::string& body) {
    server.faults().set("/api/" + path, Fault{.kind = FaultKind::GivenBody, .status = 200, .body = body});
  }
  // The empty view for `message`: this edition shows its own fixed text in place of the message.
  bool showsNoData(const std::string& message) {
    // The message is read off the widget because it is not drawn, while the fixed text is looked
    // for on screen. Exactly one empty view must exist, so two at once do not count.
    return pumpUntil([&] {
      auto views = tester->all(byType<NoData>());
      return views.size() == 1 && static_cast<const NoData&>(views.front()->view()).message == message &&
             shows("No content available");
    });
  }
  // Waits for a widget of type V and gives back its configuration, or null when the wait runs out,
  // so callers assert on it before use. The pointer leads into the widget tree and is good only
  // while that widget stays there.
  template <class V>
  const V* onScreen() {
    if (!pumpUntil([&] { return tester->exists(byType<V>()); })) return nullptr;
    return &static_cast<const V&>(tester->element(byType<V>()).view());
  }
  // The page the pager shows.
  int shortsPage() { return onScreen<VideoShorts>()->controller->currentPage(); }
  // Gives an empty string while no player is built, so it can be polled inside pumpUntil without
  // failing.
  std::string playingUrl() {
    auto players = tester->all(byType<ShortsPlayer>());
    return players.empty() ? "" : static_cast<const ShortsPlayer&>(players.front()->view()).url;
  }

  // Has to stay declared before `host`, which is constructed from it; members are built in
  // declaration order and destroyed in reverse.
  engine::MessengerPair messengers;
  engine::testing::FakeMediaHost host{messengers.host()};
  // Shared because the installed hook receives the launcher too, while the tests read the opened
  // addresses from it.
  std::shared_ptr<platform::FakeLauncher> desktop = std::make_shared<platform::FakeLauncher>();
};

TEST_F(MediaContentScreensTest, TheTimetableShowsOneCardPerClassAndMarksTheLiveOnes) {
  open(std::make_shared<VideoTimetable>("Timetable", true));
  ASSERT_TRUE(waitFor("Chemical Bonding: live now")) << tester->dumpTree();
  auto cards = tester->all(byType<LiveUpcomingCard>());
  ASSERT_GE(cards.size(), 3u);
  EXPECT_TRUE(static_cast<const LiveUpcomingCard&>(cards[0]->view()).isLive) << "a live status of the number 1";
  EXPECT_TRUE(shows("Timetable")) << "the tile's title in the app bar";
  // A second of further frames without a new screen: if the request hung on drawing, the count
  // below would pass one.
  tester->pump(1s);
  EXPECT_EQ(sent("get/purchasedlivecourseclassbytypev2"), 1u) << "one load per opening, not per redraw";

  // An empty list with `msg` present is a valid reply and brings the empty view.
  givenBody("get/purchasedlivecourseclassbytypev2", R"({"status":200,"msg":"ok","data":[],"message":"ok"})");
  open(std::make_shared<VideoTimetable>("Live Classes", false));
  EXPECT_TRUE(showsNoData("No data")) << tester->dumpTree();
  // The same empty list without `msg` fails to parse, so the error text appears instead of the
  // empty view. The one key decides between the two.
  givenBody("get/purchasedlivecourseclassbytypev2", R"({"status":200,"data":[],"message":"ok"})");
  open(std::make_shared<VideoTimetable>("Live Classes", false));
  ASSERT_TRUE(waitFor("\"msg\" is missing")) << "the failure's text, centred" << tester->dumpTree();
}

// Built again from outside (the shell's page rebuilt by its parent), the timetable asks again.
TEST_F(MediaContentScreensTest, TheTimetableAsksAgainWhenBuiltAgainFromOutside) {
  // The builder plays the parent: its empty setState runs the closure again, which makes a new
  // VideoTimetable instance in the same place. That rebuild is what must cause the second request.
  open(std::make_shared<engine::StatefulBuilder>([](engine::BuildContext&, const engine::SetStateFn& setState) -> engine::ViewRef {
    return engine::Column({.children = {engine::TextButton({.onPressed = [setState] { setState([] {}); }, .child = engine::Text("again")}),
                                        engine::Expanded({.child = std::make_shared<VideoTimetable>("Timetable", true)})}});
  }));
  ASSERT_TRUE(waitFor("Chemical Bonding: live now")) << tester->dumpTree();
  // Counted only after the first load is on screen, so the one extra request below can come only
  // from the tap.
  const auto before = sent("get/purchasedlivecourseclassbytypev2");
  tester->tap(text("again"));
  EXPECT_TRUE(pumpUntil([&] { return sent("get/purchasedlivecourseclassbytypev2") == before + 1; }));
  EXPECT_TRUE(waitFor("Chemical Bonding: live now"));
}

TEST_F(MediaContentScreensTest, PlayOpensTheRecordedPlayerOnTheDecipheredLinkWithoutTheCompletionToggle) {
  open(std::make_shared<Audio>("Audio"));
  ASSERT_TRUE(waitFor("Newton's Laws in 20 Minutes")) << tester->dumpTree();
  EXPECT_EQ(tester->count(byType<AudioCard>()), 2u);
  tester->tap(text("Play").first());
  // The `class` keyword makes the name mean the type even where a function or variable of the same
  // name is visible too.
  const auto* player = onScreen<class RecordedVideoPlayer>();
  ASSERT_TRUE(player);
  // The server's root address ends in a slash, so the path is joined on without one.
  EXPECT_EQ(player->args.model.url, server.rootUrl() + "media/audio/newton_laws.m4a") << "download_link deciphered, never link";
  EXPECT_EQ(player->args.model.id, "6101");
  EXPECT_EQ(player->args.model.title, "Newton's Laws in 20 Minutes");
  EXPECT_TRUE(player->args.hideCompletion);
  EXPECT_FALSE(player->args.isFolderWise);
  // Checked at the end, so it also shows that opening the player over the list does not load the
  // list again.
  EXPECT_EQ(sent("get/audio_class"), 1u);
}

TEST_F(MediaContentScreensTest, AudioWithoutClassesSaysSoAndABrokenReplyShowsOffline) {
  givenBody("get/audio_class", R"({"status":200,"msg":"ok","data":[],"message":"ok","total":0})");
  open(std::make_shared<Audio>("Audio"));
  ASSERT_TRUE(showsNoData("No Audio")) << "No and the title";
  // The data and the total are the same as above; leaving out `msg` alone turns an empty list into
  // a failed reply, which this screen answers with the offline view.
  givenBody("get/audio_class", R"({"status":200,"data":[],"message":"ok","total":0})");
  open(std::make_shared<Audio>("Audio"));
  EXPECT_TRUE(onScreen<Offline>()) << "a reply without msg";
}

TEST_F(MediaContentScreensTest, AShortAdvancesWhenItEndsButNeverOnZeroDurationAndSendsAnEmptyReferer) {
  // With the referer unset, the header is still expected, only with an empty value.
  storeConfiguration([](ConfigurationModel& configuration) { configuration.basicRemoteConfig.PLAYER_REFERAL_CODE = std::nullopt; });
  givenBody("get/shorts", R"({"status":200,"data":[{"id":"1","video_url":"https://cdn.test/a.mp4"},
                                                  {"id":"2","video_url":"https://cdn.test/empty.mp4"},
                                                  {"id":"3","video_url":"https://cdn.test/c.mp4"}]})");
  // The clips last 3 s, 0 s and 3 s. The third one gives the pager somewhere to go, so a wrong
  // turn away from the zero-length clip would show as page 2 instead of staying unseen at the end
  // of the list.
  host.addItem("https://cdn.test/a.mp4", {.duration = 3s, .size = {360, 640}});
  host.addItem("https://cdn.test/empty.mp4", {.duration = 0s, .size = {360, 640}});
  host.addItem("https://cdn.test/c.mp4", {.duration = 3s, .size = {360, 640}});
  open(videoShortsPage());
  // All three conditions are needed: the page can carry the right address before the host has
  // created its player, and the player can exist before it plays.
  ASSERT_TRUE(pumpUntil([&] { return playingUrl() == "https://cdn.test/a.mp4" && host.player(1) && host.player(1)->playing; }))
      << tester->dumpTree();
  EXPECT_EQ(host.livePlayers(), 1u) << "only the page on screen holds a player";
  const auto* player = host.player(1);
  ASSERT_TRUE(player);
  // Looked up step by step, since a missing header and an empty one are different results here: a
  // missing key gives null, an empty header gives a string of length zero.
  const auto* headers = player->source.find("headers");
  ASSERT_TRUE(headers) << "the Referer header goes with the clip";
  const auto* referer = headers->find("Referer");
  ASSERT_TRUE(referer && referer->asString());
  EXPECT_EQ(*referer->asString(), "") << "sent even when empty";
  // Turning the page depends on the clip reaching its end, which a looping clip would not do.
  EXPECT_FALSE(player->looping);

  // Two seconds into a clip of three, so the first page has to stay.
  tester->pump(2s);
  EXPECT_EQ(shortsPage(), 0) << "still playing";
  // Two more make four seconds, past the end of the clip. Settling then lets the page turn finish
  // before the index is read.
  tester->pump(2s);
  tester->pumpAndSettle();
  EXPECT_EQ(shortsPage(), 1) << "the end of the clip turns the page";
  ASSERT_TRUE(pumpUntil([&] { return playingUrl() == "https://cdn.test/empty.mp4"; }));
  // Four seconds is more than the three that turned the first page, so a zero length treated as
  // "already ended" would have moved the pager by now.
  for (int second = 0; second < 4; ++second) tester->pump(1s);
  tester->pumpAndSettle();
  EXPECT_EQ(shortsPage(), 1) << "a clip of no length does not move the pager";
}

// SetUp leaves no configuration in memory and this test stores none. The list is still requested
// once, but no player gets built.
TEST_F(MediaContentScreensTest, WithoutAStoredConfigurationTheShortsKeepLoading) {
  open(videoShortsPage());
  // While the list loads the screen shows nothing: the loading view comes with the list.
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<Loading>()); })) << tester->dumpTree();
  // A further second tells a loading view that stays from one that merely passes by.
  tester->pump(1s);
  EXPECT_TRUE(tester->exists(byType<Loading>()));
  EXPECT_FALSE(tester->exists(byType<ShortsPlayer>()));
  EXPECT_EQ(sent("get/shorts"), 1u);
}

TEST_F(MediaContentScreensTest, AShortsReplyWithoutDataSaysNoShorts) {
  // Here `data` is missing altogether, and the screen treats that like an empty list, unlike the
  // audio reply without `msg`, which counts as a failure.
  givenBody("get/shorts", R"({"status":200,"message":"ok"})");
  open(videoShortsPage());
  ASSERT_TRUE(showsNoData("No Shorts"));
}

// The membership card over the realtime database of the devserver, as student 101.
class MembershipCardTest : public MediaContentScreensTest {
 protected:
  void SetUp() override {
    MediaContentScreensTest::SetUp();
    // The sign-in finishes asynchronously, so it is handed a way to run this fixture's loop until
    // its own condition holds.
    testing::signInToTheDatabase([this](std::function<bool()> done) { return loop.runUntil(done); }, server, user.userid);
    // The database sign-in stores a user without a session; the membership requests need one.
    wait(storage::LocalRepo().setUserData(user));
  }
  // The card's box shows: its title is the first part of the box's text.
  bool showsCard(const std::string& title) { return pumpUntil([&] { return tester->exists(engine::find::textContaining(title)); }); }
  // The last character is cut because the root address ends in a slash while the paths given to
  // this client begin with one.
  httplib::Client service() { return httplib::Client(server.rootUrl().substr(0, server.rootUrl().size() - 1)); }
  // What the membership page does when the student answers.
  void answer(bool link) {
    ASSERT_FALSE(desktop->opened.empty());
    const std::string url = desktop->opened.back();
    // Eight is the length of "token_a=". The token is taken up to the end of the address, so it
    // has to be the last parameter.
    const std::string token = url.substr(url.find("token_a=") + 8);
    // Everything from "/membership" on is requested, so the page receives its query parameters as
    // the app wrote them.
    auto page = service().Get(url.substr(url.find("/membership")));
    ASSERT_TRUE(page && page->status == 200) << (page ? page->body : "no reply");
    auto done = service().Post("/membership/result", "token_a=" + token + "&ok=" + (link ? "1" : "0"), "application/x-www-form-urlencoded");
    ASSERT_TRUE(done && done->status == 200) << (done ? done->body : "no reply");
  }
  // Issues itself an Id token valid for five minutes and reads the student's node over HTTP. An
  // absent node reads as the JSON text null, which is also what a node not yet written gives, so
  // the answer means "removed" only after answer() has run. A failed request counts as not gone,
  // and the polling goes on.
  bool nodeGone() {
    const auto identity = devserver::rtdb::IdentitySettings::load(devserver::DataStore(devserver::DevServerOptions::defaultDataDir()));
    const auto credential = devserver::rtdb::issueToken(devserver::rtdb::TokenKind::Id,
                                                       {"institute", true, std::chrono::system_clock::now() + 5min}, identity);
    auto node = service().Get("/rtdb/ytData/" + ytNodeKey(user.userid) + ".json?auth=" + credential);
    return node && node->body == "null";
  }
};

TEST_F(MembershipCardTest, ConnectingOpensThePageAndALinkedResultShowsDisconnectAndReloadsTheEpisodes) {
  open(std::make_shared<ConnectYouTubeWidget>());
  ASSERT_TRUE(showsCard("Already a YouTube Member?\n")) << tester->dumpTree();
  tester->tap(byKey(engine::ValueKey<std::string>("connect-youtube")));
  ASSERT_TRUE(waitFor("Hang in there, connecting your YouTube membership!"));
  ASSERT_EQ(desktop->opened.size(), 1u);
  EXPECT_THAT(desktop->opened[0], HasSubstr("/membership/get/youtube-data?version=3&token="));
  EXPECT_THAT(desktop->opened[0], HasSubstr("%3D&token_a=ott-")) << "the cipher text's padding goes escaped";

  answer(true);
  ASSERT_TRUE(showsCard("Disconnect YouTube\n\n")) << tester->dumpTree();
  // Polled on its own, because the card may already show the new box while the removal is still
  // under way.
  EXPECT_TRUE(pumpUntil([&] { return nodeGone(); })) << "the result node is removed";
  EXPECT_TRUE(pumpUntil([&] { return sent("get/courselistnewv2") >= 1; })) << "the bonus episodes are reloaded";

  // Unlinking asks first; "Yes" unlinks and the card asks for the status again.
  tester->tap(byKey(engine::ValueKey<std::string>("disconnect-youtube")));
  ASSERT_TRUE(waitFor("Are you sure you want to disconnect the membership?"));
  tester->tap(text("Yes"));
  ASSERT_TRUE(showsCard("Already a YouTube Member?\n"));
  EXPECT_FALSE(shows("Are you sure you want to disconnect the membership?"));
  EXPECT_EQ(sent("ytsubscription/disconnectYT"), 1u);
}

TEST_F(MembershipCardTest, AFailedLinkReturnsToTheConnectBoxAfterASecondWithTheMessage) {
  open(std::make_shared<ConnectYouTubeWidget>());
  ASSERT_TRUE(showsCard("Already a YouTube Member?\n"));
  tester->tap(byKey(engine::ValueKey<std::string>("connect-youtube")));
  ASSERT_TRUE(waitFor("Hang in there, connecting your YouTube membership!"));
  answer(false);
  // This wait moves no time forward, so the one-second delay before the card returns is still
  // pending when the next line looks.
  ASSERT_TRUE(pumpUntil([&] { return nodeGone(); }));
  EXPECT_TRUE(shows("Hang in there, connecting your YouTube membership!")) << "the clock has not moved on yet";
  // The card comes back once the clock has moved on (a second after the node went).
  ASSERT_TRUE(pumpUntil([&] {
    // The clock is moved inside the condition: each try adds 100 ms, so a delay of one second
    // takes about ten tries. Polling without it would leave the delay pending.
    tester->pump(100ms);
    return tester->exists(engine::find::textContaining("Already a YouTube Member?\n"));
  }));
  EXPECT_TRUE(waitFor("Encountered an unexpected error, Please retry ! "));
}

// The table mixes capitals and small letters on purpose: "Connected" and
// "waiting_for_verification" both count as linked, while "expired" leads back to the connect box.
TEST_F(MembershipCardTest, TheStatusInAnyCaseDecidesTheBoxAndAFailedStatusSaysSo) {
  const struct {
    const char* status;
    bool linked;
  } cases[] = {{"Connected", true}, {"waiting_for_verification", true}, {"expired", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // The raw string stops right after an opening quote, and the plain literal closes quote and
    // braces, so "expired" gives {"status":200,"data":{"connection_status":"expired"}}.
    givenBody("ytsubscription/get-yt-membership-details", std::string(R"({"status":200,"data":{"connection_status":")") + c.status + "\"}}");
    open(std::make_shared<ConnectYouTubeWidget>());
    ASSERT_TRUE(showsCard(c.linked ? "Disconnect YouTube\n\n" : "Already a YouTube Member?\n")) << tester->dumpTree();
  }
  // The body from the last case is still set on this path. This fault takes its place, so the
  // request now fails instead of carrying an unlinked status.
  server.faults().set("/api/ytsubscription/get-yt-membership-details", Fault{.kind = FaultKind::Envelope, .status = 500});
  open(std::make_shared<ConnectYouTubeWidget>());
  ASSERT_TRUE(waitFor("Error loading data"));
}

TEST_F(MediaContentScreensTest, TheCongratulationsGiveWayToTheHomeAfterTwoSeconds) {
  open(std::make_shared<OstravellePostPaymentCongratulationsScreen>());
  ASSERT_TRUE(waitFor("Congratulations"));
  EXPECT_TRUE(shows("You're now a member"));
  tester->pump(1s);
  EXPECT_TRUE(shows("Congratulations"));
  // One second plus 1.1 s makes 2.1 s, just past the two. Settling lets the change of screens
  // finish, so that the old text is really gone.
  tester->pump(1100ms);
  tester->pumpAndSettle();
  EXPECT_FALSE(shows("Congratulations"));
  EXPECT_TRUE(tester->exists(byType<Home>()));
}

}  // namespace
}  // namespace app
