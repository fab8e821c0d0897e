/*
 * Checks first, with no view or server, how a watch check and a watch time report are made from a
 * model with fields missing, then runs the web page player and the general player over a course
 * page. The fixture points the media client at its own messenger pair, whose other end is a fake
 * host, so no real media is played. Tests push a player and drive the loop in short rounds,
 * because a step may need a rebuild, then an answer, then another rebuild.
 */
#include <gtest/gtest.h>

#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/screens/video_player/recorded_player_report.h"
#include "app/screens/video_player/web_view_player.h"
#include "app/ui/state_views.h"
#include "engine/codec/binary_messenger.h"
#include "engine/media/media_client.h"
#include "engine/media/video_player.h"
#include "engine/nav/application.h"
#include "engine/testing/fake_media_host.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::byType;
using engine::find::text;

TEST(RecordedPlayerReports, TheCheckAndTheReportCarryTheModelAsTheyMayBe) {
  ConfigurationModel limits;
  limits.enableCheckVideoLimits = true;
  models::VideoPlayerModel model;
  model.id = "710";
  // The model is filled in one field at a time, and the result stays the unrestricted event until
  // both the course id and the flag are set.
  EXPECT_TRUE(std::holds_alternative<ViewVideoWithoutRestriction>(watchCheck(&limits, model, true, 7)));  // no course id
  model.courseId = "501";
  EXPECT_TRUE(std::holds_alternative<ViewVideoWithoutRestriction>(watchCheck(&limits, model, true, 7)));  // no flag
  model.ytFlag = "0";
  // The model is complete here, so the missing configuration alone lifts the restriction.
  EXPECT_TRUE(std::holds_alternative<ViewVideoWithoutRestriction>(watchCheck(nullptr, model, true, 7)));
  // std::get throws if the variant holds the other event, which fails the test.
  const auto check = std::get<CheckVideoRestriction>(watchCheck(&limits, model, true, 7));
  EXPECT_EQ(check, (CheckVideoRestriction{.courseId = "501", .videoId = "710", .ytFlag = "0", .isFolderWise = true, .playerId = 7}));

  models::VideoPlayerModel bare;
  bare.id = "710";
  const models::CourseRecordData item;
  const models::AllCourseData course;
  const auto report = watchTimeReport({.model = bare, .isFolderWise = true, .item = item, .course = course, .watched = 75900ms, .position = "", .playerId = 7});
  EXPECT_EQ(report.courseId, "");
  EXPECT_EQ(report.ytFlag, "");
  // Whole seconds, cut and not rounded: 75900 ms gives "75", not "76". Fields that the model lacks
  // go out as empty strings, and the folder flag as "1".
  EXPECT_EQ(report.watchTime, "75");
  EXPECT_EQ(report.currentPosition, "");
  EXPECT_EQ(report.folderWiseCourse, "1");
}

// The players over a course page against the devserver, on a fake media host.
class WebAndGeneralPlayersTest : public testing::ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    signIn("tok-asha-101", "101");
    engine::media::useMediaMessenger(&messengers.app());
    // The one clip that the host is given; the tests for a failed load use an address that it was
    // not told of.
    host.addItem(kClip, {.duration = 100s, .size = {640, 360}});
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(engine::BlocProvider<RecordedPlayerBloc>(
        {.create = [this](engine::BuildContext&) { return bloc; },
         .child = engine::Application({.home = engine::Scaffold({.body = engine::Text("Course")})})}));
  }
  void TearDown() override {
    // The views go first, while the messenger is still set, so players that close with them can
    // still use it. It is then unset because it points into this fixture, which is about to end.
    tester.reset();
    engine::media::useMediaMessenger(nullptr);
    ApiFixture::TearDown();
  }
  void open(engine::ViewRef player) {
    tester->navigator().push(pageRoute(std::move(player))).ignore();
    // The condition is never true, so all five rounds run, and the page gets time to come in
    // whether or not anything shows.
    drive([] { return false; }, 5);
  }
  // Each round settles the view, tests the condition and then lets the loop run for up to 20 ms,
  // so the default 200 rounds wait about 4 s at most. The last call catches a change made in the
  // final round.
  bool drive(const std::function<bool()>& done, int rounds = 200) {
    for (int round = 0; round < rounds; ++round) {
      tester->pumpAndSettle();
      if (done()) return true;
      loop.runUntil(done, 20ms);
    }
    return done();
  }
  WebViewPlayerArgs page(std::string url) {
    WebViewPlayerArgs args;
    args.model.id = "708";
    args.model.title = "Vectors";
    args.model.url = std::move(url);
    return args;
  }

  static constexpr const char* kClip = "https://cdn.test/solution.mp4";
  engine::MessengerPair messengers;
  // Declared after the messengers because it is built from their host end; members are destroyed
  // in reverse, so it also goes before them.
  engine::testing::FakeMediaHost host{messengers.host()};
  std::shared_ptr<RecordedPlayerBloc> bloc = std::make_shared<RecordedPlayerBloc>(NetworkHelper{});
  std::unique_ptr<engine::ViewTester> tester;
};

TEST_F(WebAndGeneralPlayersTest, ABlankLinkSaysSoAndCloses) {
  // Three spaces, not an empty string: a link of nothing but blanks counts as empty too.
  open(std::make_shared<class WebViewPlayer>(page("   ")));
  EXPECT_TRUE(drive([&] { return tester->exists(text("Url is empty")); }));
  EXPECT_FALSE(tester->exists(byType<class WebViewPlayer>()));
  EXPECT_TRUE(tester->exists(text("Course")));
}

TEST_F(WebAndGeneralPlayersTest, ThePageShowsWithoutAChannelAndSwitchesLayouts) {
  open(std::make_shared<class WebViewPlayer>(page("https://videos.test/embed/708")));
  ASSERT_TRUE(drive([&] { return tester->exists(byType<engine::WebView>()); }));
  // Reads the settings that the player gave its web view. The cast holds because the finder
  // matched on that very type.
  const auto& web = static_cast<const engine::WebView&>(tester->element(byType<engine::WebView>()).view());
  EXPECT_EQ(web.url, "https://videos.test/embed/708");
  EXPECT_TRUE(web.javaScriptChannels.empty());
  EXPECT_TRUE(web.headers.empty());
  EXPECT_TRUE(tester->exists(text("Vectors")));
  EXPECT_FALSE(tester->exists(text("Time Left : 2 hrs")));  // no course: no check

  const auto button = engine::find::byKey(engine::ValueKey<std::string>("web-view-player-full-screen"));
  tester->tap(button);
  tester->pumpAndSettle();
  // The title is the mark of the layout: gone in full screen, back after the second tap on the
  // same button.
  EXPECT_FALSE(tester->exists(text("Vectors")));
  tester->tap(button);
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("Vectors")));
  EXPECT_TRUE(tester->exists(byType<engine::AspectRatio>()));
}

TEST_F(WebAndGeneralPlayersTest, TheGeneralPlayerWaitsForPlayAsAScreenAndKeepsItsPlayer) {
  open(std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{.url = kClip}));
  ASSERT_TRUE(drive([&] { return tester->exists(byType<engine::media::VideoPlayer>()); }));
  const auto& player = static_cast<const engine::media::VideoPlayer&>(tester->element(byType<engine::media::VideoPlayer>()).view());
  // Kept as a copy, since the resize below may replace the view that holds it.
  const auto controller = player.controller;
  EXPECT_FALSE(controller->value().isPlaying);
  EXPECT_EQ(controller->options().httpHeaders.count("Referer"), 1u);

  // Turns the window from portrait to landscape, which must rebuild the layout around the same
  // controller.
  tester->setWindowSize({800, 400});
  tester->pumpAndSettle();
  EXPECT_EQ(static_cast<const engine::media::VideoPlayer&>(tester->element(byType<engine::media::VideoPlayer>()).view()).controller, controller);
  // A player made anew for the new layout beside the old one would make this 2.
  EXPECT_EQ(host.livePlayers(), 1u);
}

TEST_F(WebAndGeneralPlayersTest, AVideoThatCannotLoadShowsTheCallersViewOrTheError) {
  open(std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{.url = "https://cdn.test/missing.mp4"}));
  EXPECT_TRUE(drive([&] { return tester->exists(engine::find::textContaining("Failed to load video: ")); }));

  // Opens over the first player, which stays below with its own error, so the test looks for the
  // caller's text instead.
  open(std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{
      .url = "https://cdn.test/missing.mp4", .showAppBar = false, .autoPlay = true, .errorView = engine::Text("thumbnail")}));
  EXPECT_TRUE(drive([&] { return tester->exists(text("thumbnail")); }));
}

}  // namespace
}  // namespace app
