/*
 * Runs the web, general and recorded players as routes pushed over a small course page, with a
 * fake media host in place of real playback and the devserver answering requests. The media
 * messenger is installed before a player opens, and the tester goes away before it is removed.
 * Tests open a screen, then alternate frames and event loop turns until a condition holds, because
 * loading, storing and reporting finish asynchronously. What a closed screen leaves behind is read
 * from the local store or from the requests the server received. The first test needs none of this
 * and checks the two functions that build the watch check and the report.
 */
#include <gtest/gtest.h>

#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/blocs/on_player_controls/on_player_controls_bloc.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/video_timestamp/video_timestamp_bloc.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/screens/video_player/recorded_player_report.h"
#include "app/screens/video_player/web_view_player.h"
#include "app/ui/comments/common_comments_screen.h"
#include "app/ui/state_views.h"
#include "app/ui/video_player/mark_as_complete_button.h"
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

// The check is made only when the limits are switched on and the model has both a course id and a
// flag; with one of them absent the video plays without restriction. The model is filled in step
// by step here, so each assertion has one reason to fail.
TEST(RecordedPlayerReports, TheCheckAndTheReportCarryTheModelAsTheyMayBe) {
  ConfigurationModel limits;
  limits.enableCheckVideoLimits = true;
  models::VideoPlayerModel model;
  model.id = "710";
  EXPECT_TRUE(std::holds_alternative<ViewVideoWithoutRestriction>(watchCheck(&limits, model, true, 7)));  // no course id
  model.courseId = "501";
  EXPECT_TRUE(std::holds_alternative<ViewVideoWithoutRestriction>(watchCheck(&limits, model, true, 7)));  // no flag
  model.ytFlag = "0";
  // The model is complete by now, so only the absent configuration can lift the restriction.
  EXPECT_TRUE(std::holds_alternative<ViewVideoWithoutRestriction>(watchCheck(nullptr, model, true, 7)));
  const auto check = std::get<CheckVideoRestriction>(watchCheck(&limits, model, true, 7));
  EXPECT_EQ(check, (CheckVideoRestriction{.courseId = "501", .videoId = "710", .ytFlag = "0", .isFolderWise = true, .playerId = 7}));

  models::VideoPlayerModel bare;
  bare.id = "710";
  const models::CourseRecordData item;
  const models::AllCourseData course;
  // Watched time is cut to whole seconds, not rounded: 75900 ms is sent as "75". The absent course
  // id and flag become empty strings, and the folder switch becomes "1".
  const auto report = watchTimeReport({.model = bare, .isFolderWise = true, .item = item, .course = course, .watched = 75900ms, .position = "", .playerId = 7});
  EXPECT_EQ(report.courseId, "");
  EXPECT_EQ(report.ytFlag, "");
  EXPECT_EQ(report.watchTime, "75");
  EXPECT_EQ(report.currentPosition, "");
  EXPECT_EQ(report.folderWiseCourse, "1");
}

// The players over a course page against the devserver, on a fake media host.
class PlayerScreensTest : public testing::ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    signIn("tok-asha-101", "101");
    // Has to come before any player is opened, since the players reach the fake host through this
    // messenger.
    engine::media::useMediaMessenger(&messengers.app());
    host.addItem(kClip, {.duration = 100s, .size = {640, 360}});
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    for (const char* clip : {kLow, kHigh}) host.addItem(clip, {.duration = 1000s, .size = {640, 360}});
    // The blocs are provided above the application, so the routes pushed on its navigator find
    // them as well as the home page does.
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<RecordedPlayerBloc>({.create = [this](engine::BuildContext&) { return bloc; }}),
                       engine::BlocProvider<PdfOnPlayerBloc>({.create = [](engine::BuildContext&) { return std::make_shared<PdfOnPlayerBloc>(); }}),
                       engine::BlocProvider<VideoTimestampBloc>({.create = [](engine::BuildContext&) { return std::make_shared<VideoTimestampBloc>(NetworkHelper{}); }}),
                       engine::BlocProvider<OnPlayerControlsBloc>({.create = [](engine::BuildContext&) { return std::make_shared<OnPlayerControlsBloc>(); }})},
         .child = engine::Application({.home = engine::Scaffold({.body = engine::Text("Course")})})}));
  }
  // The tree goes first because its players still talk over the messenger; only then is the
  // messenger taken away and the base fixture closed.
  void TearDown() override {
    tester.reset();
    engine::media::useMediaMessenger(nullptr);
    ApiFixture::TearDown();
  }
  // The condition never holds, so this simply gives the new route five rounds of frames and loop
  // turns. It does not promise that the player is ready; tests wait for that themselves.
  void open(engine::ViewRef player) {
    tester->navigator().push(pageRoute(std::move(player))).ignore();
    drive([] { return false; }, 5);
  }
  // Alternates frames, which move the test's clock, with up to 20 ms of the event loop, where
  // replies from the server and the store arrive. With 200 rounds it gives up after about four
  // seconds of loop time.
  bool drive(const std::function<bool()>& done, int rounds = 200) {
    for (int round = 0; round < rounds; ++round) {
      tester->pumpAndSettle();
      if (done()) return true;
      loop.runUntil(done, 20ms);
    }
    // Asked once more because the last loop turn may have been the one that fulfilled the
    // condition.
    return done();
  }
  // Carries no course id, so a screen opened with it makes no watch check unless the test adds
  // one.
  WebViewPlayerArgs page(std::string url) {
    WebViewPlayerArgs args;
    args.model.id = "708";
    args.model.title = "Vectors";
    args.model.url = std::move(url);
    return args;
  }

  // Starts on the 360p link with id 710 and no course, so there is no watch check. A test that
  // must not meet a position stored under 710 changes the id.
  RecordedVideoPlayerArgs recorded(std::optional<QualityMap> qualities = std::nullopt) {
    RecordedVideoPlayerArgs args;
    args.model.id = "710";
    args.model.title = "Motion in a plane";
    args.model.url = kLow;
    args.qualities = std::move(qualities);
    return args;
  }
  // Gives the controller of the first player in the tree, or null when there is none. The pointer
  // is borrowed from the view, so ask again after a step that may replace the player.
  const engine::media::VideoPlayerController* playing() {
    auto found = tester->all(byType<engine::media::VideoPlayer>());
    return found.empty() ? nullptr : static_cast<const engine::media::VideoPlayer&>(found.front()->view()).controller.get();
  }
  // Plays the link from `at`: the clock moves with the frames, so within the next two seconds.
  bool playsAt(const char* link, engine::Duration at) {
    // The link is compared first, so that the old player's position is not taken for the new one's
    // during a switch. For 754 s, a playing position from 754 up to but not including 756 passes.
    return drive([&] {
      const auto* controller = playing();
      if (!controller || controller->dataSource() != link || !controller->value().isPlaying) return false;
      const auto position = controller->value().position;
      return position >= at && position < at + 2s;
    });
  }
  // Needs a player in the tree. The fraction is dropped, so 800.9 s gives 800, the whole-second
  // form in which positions are stored.
  std::int64_t secondNow() { return std::chrono::duration_cast<std::chrono::seconds>(playing()->value().position).count(); }
  // What the controls' options and full-screen buttons run.
  const CustomCupertinoControls& controls() {
    return static_cast<const CustomCupertinoControls&>(tester->element(byType<CustomCupertinoControls>()).view());
  }
  // Runs the options callback directly with the controls' own element as its context, then taps
  // through. Two sheets are open afterwards: the options, and the qualities on top of them.
  void openQualitySheet() {
    controls().optionsBuilder(tester->element(byType<CustomCupertinoControls>()), controls().optionEntries);
    tester->pumpAndSettle();
    tester->tap(text("Playback quality"));
    tester->pumpAndSettle();
  }

  static constexpr const char* kClip = "https://cdn.test/solution.mp4";
  static constexpr const char* kLow = "https://cdn.test/lesson_360.mp4";
  static constexpr const char* kHigh = "https://cdn.test/lesson_720.mp4";
  // The order of these members matters: the host is built from the messenger pair, so the pair has
  // to be declared before it.
  engine::MessengerPair messengers;
  engine::testing::FakeMediaHost host{messengers.host()};
  std::shared_ptr<RecordedPlayerBloc> bloc = std::make_shared<RecordedPlayerBloc>(NetworkHelper{});
  std::unique_ptr<engine::ViewTester> tester;
};

TEST_F(PlayerScreensTest, ABlankLinkSaysSoAndCloses) {
  // Three spaces count as an empty address. The screen closes itself after the message, which is
  // why the player is gone and the course page is back without a pop from the test.
  open(std::make_shared<class WebViewPlayer>(page("   ")));
  EXPECT_TRUE(drive([&] { return tester->exists(text("Url is empty")); }));
  EXPECT_FALSE(tester->exists(byType<class WebViewPlayer>()));
  EXPECT_TRUE(tester->exists(text("Course")));
}

TEST_F(PlayerScreensTest, ThePageShowsWithoutAChannelAndSwitchesLayouts) {
  open(std::make_shared<class WebViewPlayer>(page("https://videos.test/embed/708")));
  ASSERT_TRUE(drive([&] { return tester->exists(byType<engine::WebView>()); }));
  const auto& web = static_cast<const engine::WebView&>(tester->element(byType<engine::WebView>()).view());
  EXPECT_EQ(web.url, "https://videos.test/embed/708");
  EXPECT_TRUE(web.javaScriptChannels.empty());
  EXPECT_TRUE(web.headers.empty());
  EXPECT_TRUE(tester->exists(text("Vectors")));
  EXPECT_FALSE(tester->exists(text("Time Left : 2 hrs")));  // no course: no check

  // The same button enters and leaves full screen; the title is the sign of which layout is shown.
  const auto button = engine::find::byKey(engine::ValueKey<std::string>("web-view-player-full-screen"));
  tester->tap(button);
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(text("Vectors")));
  tester->tap(button);
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("Vectors")));
  EXPECT_TRUE(tester->exists(byType<engine::AspectRatio>()));
}

TEST_F(PlayerScreensTest, AClosedPageReportsItsOpenSecondsWithoutAPosition) {
  // Starts from the configuration the server gives and changes only the limits switch, so the rest
  // stays as the app would have it.
  auto configuration = wait(NetworkHelper().getConfiguration());
  configuration.enableCheckVideoLimits = true;
  storage::LocalRepo().setConfiguration(configuration);
  // The write above is only queued; opening the page before it lands could read the limits as
  // switched off.
  wait(storage::LocalRepo::settle());
  auto args = page("https://videos.test/embed/708");
  // Both the course id and the flag are needed, or the page would open without asking the server.
  args.model.courseId = "501";
  args.model.ytFlag = "0";
  args.isFolderWise = true;
  // Opened without moving the clock, so the screen is open exactly as long as the test says.
  tester->navigator().push(pageRoute(std::make_shared<class WebViewPlayer>(args))).ignore();
  // Uses pump without a duration instead of drive, whose settling would add time to the seconds
  // reported below. The loop still gets up to 200 turns for the answer to the check.
  for (int round = 0; round < 200 && !tester->exists(byType<engine::WebView>()); ++round) {
    loop.runUntil([&] { return tester->exists(byType<engine::WebView>()); }, 20ms);
    tester->pump();
  }
  ASSERT_TRUE(tester->exists(byType<engine::WebView>())) << "the check lets the page show";
  const auto checks = server.requestsTo("/api/get/canviewvideo");
  ASSERT_EQ(checks.size(), 1u);
  // The arguments say folder-wise, yet the check sends "0" while the report further down sends
  // "1". The two requests are meant to differ here.
  EXPECT_EQ(checks.back().at("folder_wise_course"), "0") << "the page asks as for a classic course";
  EXPECT_TRUE(tester->exists(text("Time Left : 2 hrs")));

  // The whole open time: the page is popped right after it, so the report has to say "75".
  tester->pump(75s);
  tester->navigator().pop();
  tester->pump();
  const std::string reports = "/api/post/update_video_views_watch_time";
  // The report is sent on closing, so it reaches the server some loop turns after the pop.
  ASSERT_TRUE(drive([&] { return !server.requestsTo(reports).empty(); }));
  const auto sent = server.requestsTo(reports).back();
  EXPECT_EQ(sent.at("watch_time"), "75");
  EXPECT_EQ(sent.at("current_position"), "");
  EXPECT_EQ(sent.at("folder_wise_course"), "1");
  EXPECT_EQ(sent.at("video_id"), "708");
}

TEST_F(PlayerScreensTest, TheGeneralPlayerWaitsForPlayAsAScreenAndKeepsItsPlayer) {
  open(std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{.url = kClip}));
  ASSERT_TRUE(drive([&] { return tester->exists(byType<engine::media::VideoPlayer>()); }));
  const auto& player = static_cast<const engine::media::VideoPlayer&>(tester->element(byType<engine::media::VideoPlayer>()).view());
  // Copied out of the view, so that it can be compared after the resize has rebuilt the tree.
  const auto controller = player.controller;
  // Without autoPlay the video is loaded but stays paused.
  EXPECT_FALSE(controller->value().isPlaying);
  EXPECT_EQ(controller->options().httpHeaders.count("Referer"), 1u);

  // Turns the 400 by 800 window on its side. The layout changes, but the same controller has to
  // carry on, otherwise the video would load again and lose its place.
  tester->setWindowSize({800, 400});
  tester->pumpAndSettle();
  EXPECT_EQ(static_cast<const engine::media::VideoPlayer&>(tester->element(byType<engine::media::VideoPlayer>()).view()).controller, controller);
  // Compares on the host's side too: a second player created during the turn would be counted
  // here.
  EXPECT_EQ(host.livePlayers(), 1u);
}

TEST_F(PlayerScreensTest, AVideoThatCannotLoadShowsTheCallersViewOrTheError) {
  // This address was never added to the fake host, so loading it fails.
  open(std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{.url = "https://cdn.test/missing.mp4"}));
  EXPECT_TRUE(drive([&] { return tester->exists(engine::find::textContaining("Failed to load video: ")); }));

  // Pushed over the first failed player with the same address. The caller's view now stands where
  // the error text stood before.
  open(std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{
      .url = "https://cdn.test/missing.mp4", .showAppBar = false, .autoPlay = true, .errorView = engine::Text("thumbnail")}));
  EXPECT_TRUE(drive([&] { return tester->exists(text("thumbnail")); }));
}

TEST_F(PlayerScreensTest, TheRecordedPlayerResumesAtTheStoredSecondAndStoresWhereItStopped) {
  // The id is the one recorded() uses. The clip lasts 1000 s, so both 754 and the later 800 lie
  // inside it.
  wait(storage::LocalRepo::setVideoWatchTime("710", 754));
  open(std::make_shared<class RecordedVideoPlayer>(recorded()));
  ASSERT_TRUE(playsAt(kLow, 754s));
  EXPECT_TRUE(tester->exists(text("Motion in a plane")));
  EXPECT_FALSE(tester->exists(engine::find::textContaining("Time Left")));  // no course: no check

  // playing() hands out a const pointer for reading; the test casts that away to seek as the
  // controls would.
  const_cast<engine::media::VideoPlayerController*>(playing())->seekTo(800s).ignore();
  drive([&] { return playing()->value().position >= 800s; });
  // Read directly before the pop, because frames move the position and the store must hold the
  // second at which the screen closed.
  const auto stopped = secondNow();
  tester->navigator().pop();
  tester->pumpAndSettle();
  // The store is written after the pop, so the value is polled until it matches.
  EXPECT_TRUE(drive([&] { return wait(storage::LocalRepo::getVideoWatchTime("710")) == stopped; }));

  // An id with nothing stored has to begin at zero, which shows that the position belongs to the
  // item and not to the link, since both items play the same one.
  auto fresh = recorded();
  fresh.model.id = "711";
  open(std::make_shared<class RecordedVideoPlayer>(fresh));
  EXPECT_TRUE(playsAt(kLow, 0s));
}

TEST_F(PlayerScreensTest, AQualityChoiceRestartsTheOtherLinkAtTheCurrentSecond) {
  QualityMap qualities;
  putQuality(qualities, "360p", kLow);
  putQuality(qualities, "720p", kHigh);
  open(std::make_shared<class RecordedVideoPlayer>(recorded(qualities)));
  ASSERT_TRUE(playsAt(kLow, 0s));
  // Moves away from the start, so that a switch which restarted from zero could not pass.
  const_cast<engine::media::VideoPlayerController*>(playing())->seekTo(42s).ignore();
  drive([&] { return playing()->value().position >= 42s; });

  // Enters full screen before the choice, so the switch has to leave it and bring it back.
  controls().onToggleFullScreen();
  tester->pumpAndSettle();
  openQualitySheet();
  EXPECT_TRUE(tester->exists(text("Select playback quality")));
  // One tick in the whole sheet: only the quality now playing is marked.
  EXPECT_EQ(tester->all(engine::find::byIcon(engine::Icons::check)).size(), 1u);
  const auto& low = static_cast<const engine::Text&>(tester->element(text("360p")).view());
  EXPECT_EQ(low.style->color, engine::Color(0xFF2196F3));
  // Taken before the tap, as the old player is gone afterwards. If it is 42, the new link must be
  // playing from 42 up to but not including 44.
  const auto second = secondNow();
  tester->tap(text("720p"));
  tester->pump();
  // Full screen is left for the switch and comes back 500 ms later.
  EXPECT_TRUE(tester->exists(text("Motion in a plane")));
  tester->pump(500ms);
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(text("Playback quality")));  // both sheets are closed
  // An absent title means full screen is back.
  EXPECT_FALSE(tester->exists(text("Motion in a plane")));
  ASSERT_TRUE(playsAt(kHigh, std::chrono::seconds(second)));
  // Opens the sheet again to see that the mark has moved on to the new quality.
  openQualitySheet();
  const auto& high = static_cast<const engine::Text&>(tester->element(text("720p")).view());
  EXPECT_EQ(high.style->color, engine::Color(0xFF2196F3));
}

TEST_F(PlayerScreensTest, WithoutAQualityMapTheSheetOffersOnlyCancel) {
  open(std::make_shared<class RecordedVideoPlayer>(recorded()));
  ASSERT_TRUE(playsAt(kLow, 0s));
  openQualitySheet();
  EXPECT_TRUE(tester->exists(text("Select playback quality")));
  EXPECT_FALSE(tester->exists(text("360p")));
  EXPECT_EQ(tester->all(text("Cancel")).size(), 2u);  // this sheet's and the options sheet's beneath
}

TEST_F(PlayerScreensTest, TheCompletionToggleIsLeftOutForAudioItemsAndDownloadedFiles) {
  auto configuration = wait(NetworkHelper().getConfiguration());
  configuration.courseRemoteConfig.VIDEO_MARK_AS_COMPLETE = "1";
  storage::LocalRepo().setConfiguration(configuration);
  wait(storage::LocalRepo::settle());
  // Each case has its own id, because a closed player stores where it stopped and the next one
  // would resume there instead of at zero.
  struct Case {
    const char* name;
    const char* id;
    bool hideCompletion, isDownloaded, toggle;
  } cases[] = {{"a video", "721", false, false, true}, {"an audio item", "722", true, false, false}, {"a downloaded file", "723", false, true, false}};
  for (const auto& c : cases) {
    auto args = recorded();
    args.model.id = c.id;
    // Item and course are filled in, and the switch is on, so the two flags set below are all that
    // can hide the toggle.
    args.item = models::CourseRecordData::fromJson({{"id", c.id}, {"Title", "Motion in a plane"}, {"course_id", "501"}, {"livestream_links", models::Json::array()},
                                                   {"links", models::Json::array()}, {"low_latency_enabled", false}});
    args.course = models::AllCourseData::fromJson(
        {{"id", "501"}, {"is_paid", "1"}, {"course_name", "Physics"}, {"course_thumbnail", ""}});
    args.hideCompletion = c.hideCompletion;
    args.isDownloaded = c.isDownloaded;
    open(std::make_shared<class RecordedVideoPlayer>(args));
    ASSERT_TRUE(playsAt(kLow, 0s)) << c.name;
    EXPECT_EQ(tester->exists(byType<MarkAsCompleteButton>()), c.toggle) << c.name;
    // Closed before the next case, so that the search by type meets only that case's player.
    tester->navigator().pop();
    tester->pumpAndSettle();
  }
}

TEST_F(PlayerScreensTest, TheCourseSwitchPutsTheItemsThreadUnderTheVideoAndReviewModeOnlyTheReportButtonBesideTheTitle) {
  storeConfiguration([](ConfigurationModel& configuration) { configuration.courseRemoteConfig.SHOW_CHAT_IN_RECORDED_VIDEOS = "1"; });
  auto args = recorded();
  args.isFolderWise = true;
  // The thread takes its content id from this item, 731, and not from the video model, whose id is
  // still 710.
  args.item = models::CourseRecordData::fromJson({{"id", "731"}, {"Title", "Motion in a plane"}, {"livestream_links", models::Json::array()},
                                                 {"links", models::Json::array()}, {"low_latency_enabled", false}});
  const auto report = engine::find::byKey(engine::ValueKey<std::string>("report-content"));
  for (const bool guest : {false, true}) {
    SCOPED_TRACE(guest ? "guest" : "signed in");
    // The flavour configuration is one shared instance, so the value set here outlives the screen
    // and is put back after the loop.
    FlavorConfig::instance().guestMode = guest;
    open(std::make_shared<class RecordedVideoPlayer>(args));
    // The thread's widget is in the tree in both modes; as a guest it draws nothing, which the
    // heading shows below.
    ASSERT_TRUE(drive([&] { return tester->exists(byType<CommonCommentsScreen>()); }));
    const auto& thread = dynamic_cast<const CommonCommentsScreen&>(tester->element(byType<CommonCommentsScreen>()).view());
    EXPECT_EQ(thread.contentId, "731");
    EXPECT_TRUE(thread.isFolderCourse);
    EXPECT_FALSE(thread.isFullScreen || thread.showAll || thread.isFeed);
    EXPECT_EQ(tester->exists(text("Comments")), !guest) << "the thread shows nothing in review or guest mode";
    ASSERT_EQ(tester->exists(report), guest);
    if (guest) {
      // The button sits in the row that holds the title.
      const engine::Element* row = &tester->element(report);
      while (row && !dynamic_cast<const engine::Row*>(&row->view())) row = row->parent();
      ASSERT_TRUE(row);
      // Matches by the element's address, so a title in some other row does not count.
      EXPECT_TRUE(tester->exists(engine::descendantOf(
          engine::find::byPredicate("the button's row", [row](const engine::Element& e) { return &e == row; }), text("Motion in a plane"))));
    }
    tester->navigator().pop();
    tester->pumpAndSettle();
  }
  FlavorConfig::instance().guestMode = false;
}

}  // namespace
}  // namespace app
