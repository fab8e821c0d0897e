/*
 * Drives the player screen in a headless window and checks both directions of its link with the
 * native view: the parameters handed over when the view is created, and the method calls made
 * afterwards. KSPLayerTest joins two messengers, so the screen's calls land in a recording handler
 * that answers from a field the tests can change. A test stores its configuration and saved
 * position first, since both must be there when the player opens, then opens it, moves time on and
 * closes it. The outcome is read from the recorded calls, the bloc's state and the stored watch
 * time. The last two tests call static helpers and need no window.
 */
#include "app/screens/video_player/ks_player/ks_player.h"

#include <gtest/gtest.h>

#include "app/api/security.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/blocs/video_timestamp/video_timestamp_bloc.h"
#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/native_player_bridge/ks_player_controls.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/video_player/ks_player/mac_ks_player.h"
#include "app/storage/store_keys.h"
#include "app/ui/comments/common_comments_screen.h"
#include "app/ui/state_views.h"
#include "app/ui/video_player/video_timestamp.h"
#include "engine/codec/method_channel.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/video_player/player_fixture.h"

namespace app {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using namespace std::chrono_literals;

// The floating button's icon tells the panel's state: kInfo while it is closed, kChevron while it
// is open.
const engine::IconData kInfo{0xe33d, "MaterialIcons", "info_outline"};
const engine::IconData kChevron{0xe15f, "MaterialIcons", "chevron_right"};

models::JsonValue value(const char* text) { return models::JsonValue(testing::Json(text)); }

// The id "710" is the key under which the watch time is stored, and it comes back as the id of the
// PDF viewer and of the comment thread.
models::CourseRecordData streamedItem() {
  models::CourseRecordData item;
  item.id = value("710");
  item.courseId = value("501");
  item.ytFlag = value("0");
  item.title = value("Vectors, part 2");
  return item;
}

models::AllCourseData sampleCourse() {
  models::AllCourseData course;
  course.id = value("501");
  course.courseName = value("Chemistry for boards");
  course.courseThumbnail = value("");
  return course;
}

// The desktop player in a headless window against the devserver, with a stand-in for the
// native view's end of "ks_player/method_channel".
class KSPLayerTest : public testing::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    signIn("tok-asha-101", "101");
    // The watermark tests expect this number in the creation parameters, so it is stored before a
    // test can open a player.
    wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kUserMobile, "9876543210"));
    KsPlayerControls::useMessenger(&messengers.app());
    // A call is recorded before it is answered, so failed ones count too. A seek succeeds; any
    // other method gets the position, or the NO_PLAYER error once a test has emptied it.
    hostChannel.setMethodCallHandler([this](const engine::MethodCall& call, engine::MethodResult result) {
      calls.push_back(call);
      if (call.method == "seekToTimestamp")
        result.success(true);
      else if (position)
        result.success(*position);
      else
        result.error("NO_PLAYER", "Player is not initialized");
    });
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {900, 600}});
    // The blocs sit above the Application, so a route pushed on its navigator finds them as well.
    // The first two are the fixture's own instances, which lets a test add events and read states
    // from outside the tree.
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<RecordedPlayerBloc>({.create = [this](engine::BuildContext&) { return bloc; }}),
                       engine::BlocProvider<PdfOnPlayerBloc>({.create = [this](engine::BuildContext&) { return pdfBloc; }}),
                       engine::BlocProvider<VideoTimestampBloc>({.create = [](engine::BuildContext&) { return std::make_shared<VideoTimestampBloc>(NetworkHelper()); }})},
         .child = engine::Application({.home = engine::Scaffold({.body = engine::Text("Course")})})}));
  }
  // The view tree goes first, while its messenger is still in place. The messenger set for
  // KsPlayerControls is a member of this fixture, so it must be unset before the fixture is
  // destroyed.
  void TearDown() override {
    tester.reset();
    KsPlayerControls::useMessenger(nullptr);
    PlayerFixture::TearDown();
  }

  // Returns once MacKSPlayer is in the tree, not merely once the route is pushed, so callers can
  // read the creation parameters straight away.
  void open(KSPLayerArgs args) {
    tester->navigator().push(pageRoute(KSPLayer(std::move(args)))).ignore();
    driveUntil([this] { return tester->exists(engine::find::byType<MacKSPlayer>()); });
  }
  // Moves the tester's clock on, then runs the event loop for 50 ms with a condition that is never
  // true, so that pending replies can arrive. The last pump builds whatever they changed.
  void advance(std::chrono::milliseconds by) {
    tester->pump(by);
    loop.runUntil([] { return false; }, 50ms);
    tester->pump();
  }
  // The position is read and stored as a result of closing and may still be under way on return,
  // so tests run the loop again before they check it.
  void close() {
    tester->pageBack();
    tester->pumpAndSettle();
  }
  // Call this only while the player is open: the lookup and the cast rely on a PlatformView in the
  // tree.
  const EncodableMap& creationParams() {
    const auto& view = static_cast<const engine::PlatformView&>(tester->element(engine::find::byType<engine::PlatformView>()).view());
    return view.creationParams.get<EncodableMap>();
  }
  // Names stand in order of arrival, so back() is the latest call.
  std::vector<std::string> methodsCalled() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.method);
    return names;
  }

  // Must stay declared before hostChannel, whose initializer takes the host end from it; members
  // are initialized in order of declaration.
  engine::MessengerPair messengers;
  engine::MethodChannel hostChannel{"ks_player/method_channel", messengers.host()};
  std::vector<engine::MethodCall> calls;
  // Seconds, as the native view would report them. 42.75 is stored as 42: the fraction is cut off,
  // where rounding would give 43.
  std::optional<double> position = 42.75;
  std::shared_ptr<RecordedPlayerBloc> bloc = std::make_shared<RecordedPlayerBloc>(NetworkHelper{});
  std::shared_ptr<PdfOnPlayerBloc> pdfBloc = std::make_shared<PdfOnPlayerBloc>();
};

TEST_F(KSPLayerTest, AStreamedItemIsCheckedResumedAndReportedAtClose) {
  storeConfiguration([](ConfigurationModel& configuration) {
    configuration.enableCheckVideoLimits = true;
    configuration.basicRemoteConfig.WATER_MARK_FOR_VIDEOS = "1";
    configuration.basicRemoteConfig.PLAYER_REFERAL_CODE = "https://brightfen.test/player";
  });
  // Saved before the player opens, this position returns below as the seek's timestamp, 95
  // becoming the double 95.0.
  wait(storage::LocalRepo::setVideoWatchTime("710", 95));
  models::VideoPlayerModel model;
  // As the quality sheet hands it on: enciphered, as the item holds it.
  model.url = Security::encrypt("https://media.test/clip_720.m3u8") + ":" + EditionSettings::current().cipherIv;
  open({.model = model, .item = streamedItem(), .course = sampleCourse()});

  const EncodableMap& params = creationParams();
  // The address arrives deciphered, and the download flag and the delay travel as strings, not as
  // a boolean and a number.
  EXPECT_EQ(params.find("videoUrl")->get<std::string>(), "https://media.test/clip_720.m3u8");
  EXPECT_EQ(params.find("isDownloaded")->get<std::string>(), "0");
  EXPECT_EQ(params.find("title")->get<std::string>(), "Vectors, part 2");
  EXPECT_EQ(params.find("watermark")->get<std::string>(), "9876543210");
  EXPECT_EQ(params.find("referer")->get<std::string>(), "https://brightfen.test/player");
  EXPECT_EQ(params.find("delay")->get<std::string>(), "2.5");

  // The check's remaining time is on the panel.
  tester->tap(engine::find::byKey(engine::ValueKey<std::string>("ks-player-button")));
  tester->pump();
  EXPECT_TRUE(tester->exists(engine::find::text("Time Left : 2 hrs")));
  EXPECT_TRUE(tester->exists(engine::find::text("Vectors, part 2")));

  // The seek to the saved position is delayed: nothing has been sent after 1400 ms, and another
  // 100 ms brings it. A shorter or longer delay in the player breaks one of the two checks.
  advance(1400ms);
  EXPECT_TRUE(calls.empty());
  advance(100ms);
  driveUntil([this] { return !calls.empty(); });
  ASSERT_EQ(methodsCalled(), std::vector<std::string>{"seekToTimestamp"});
  EXPECT_EQ(calls[0].arguments, EncodableValue(EncodableMap{{"timestamp", 95.0}}));

  advance(3000ms);
  close();
  // The report ends after the page has gone, so the loop runs until the bloc holds the new state;
  // only then is the stored time read.
  driveUntil([this] { return std::holds_alternative<VideoWatchTimeUpdated>(bloc->state()); });
  EXPECT_TRUE(std::holds_alternative<VideoWatchTimeUpdated>(bloc->state()));
  EXPECT_EQ(methodsCalled().back(), "getCurrentPlaybackTime");
  EXPECT_EQ(wait(storage::LocalRepo::getVideoWatchTime("710")), 42);
}

TEST_F(KSPLayerTest, ADownloadedFilePlaysUncheckedAndIsNeverResumedOrReported) {
  // The limit check is switched on, so the absence of a remaining time below is due to the
  // download and not to the configuration.
  storeConfiguration([](ConfigurationModel& configuration) {
    configuration.enableCheckVideoLimits = true;
    configuration.basicRemoteConfig.WATER_MARK_FOR_VIDEOS = "0";
  });
  // No item is passed, which is why the title below is an empty string.
  open({.isDownloaded = true, .m3u8Path = "/downloads/lecture.mkv"});
  const EncodableMap& params = creationParams();
  EXPECT_EQ(params.find("videoUrl")->get<std::string>(), "/downloads/lecture.mkv");
  EXPECT_EQ(params.find("isDownloaded")->get<std::string>(), "1");
  EXPECT_EQ(params.find("title")->get<std::string>(), "");
  // With the switch at "0" the key is left out of the map, so find returns null.
  EXPECT_EQ(params.find("watermark"), nullptr);

  tester->tap(engine::find::byKey(engine::ValueKey<std::string>("ks-player-button")));
  tester->pump();
  EXPECT_FALSE(tester->exists(engine::find::textContaining("Time Left")));
  EXPECT_FALSE(tester->exists(engine::find::byType<VideoTimestamp>()));
  // Longer than the 1500 ms after which a streamed item seeks, so an unwanted seek would have been
  // recorded by now.
  advance(2000ms);
  close();
  advance(100ms);
  EXPECT_TRUE(calls.empty());
}

TEST_F(KSPLayerTest, WithoutAConfigurationTheVideoPlaysUnchecked) {
  open({.model = models::VideoPlayerModel{.url = "https://media.test/a.mp4"}, .item = streamedItem(), .course = sampleCourse()});
  ASSERT_TRUE(tester->exists(engine::find::byType<MacKSPlayer>()));
  EXPECT_EQ(creationParams().find("watermark"), nullptr);
  // The edition's own player address stands in for the configuration's.
  EXPECT_FALSE(creationParams().find("referer")->get<std::string>().empty());
}


// The sample back-end (the demo's and the journeys') switches the moving watermark on: the
// student's number reaches the native view.
TEST_F(KSPLayerTest, TheSampleConfigurationPutsTheStudentsNumberOnTheVideo) {
  // The callback changes nothing, so the test sees the sample values as they are.
  storeConfiguration([](ConfigurationModel&) {});
  open({.model = models::VideoPlayerModel{.url = "https://media.test/a.mp4"}, .item = streamedItem(), .course = sampleCourse()});
  const auto* watermark = creationParams().find("watermark");
  ASSERT_NE(watermark, nullptr) << "no watermark text was handed to the native view";
  EXPECT_EQ(watermark->get<std::string>(), "9876543210");
}
TEST_F(KSPLayerTest, APositionThatCannotBeReadIsNeitherStoredNorReported) {
  open({.model = models::VideoPlayerModel{.url = "https://media.test/a.mp4"}, .item = streamedItem(), .course = sampleCourse()});
  // Emptied between opening and closing, so the read made at close is the one that fails.
  position.reset();
  close();
  // There is no event to wait for when nothing should happen; this gives an unwanted report time
  // to show itself.
  advance(100ms);
  EXPECT_EQ(methodsCalled().back(), "getCurrentPlaybackTime");
  EXPECT_FALSE(std::holds_alternative<VideoWatchTimeUpdated>(bloc->state()));
  // A failed read leaves no entry at all, which differs from a stored position of 0.
  EXPECT_EQ(wait(storage::LocalRepo::getVideoWatchTime("710")), std::nullopt);
}

TEST_F(KSPLayerTest, ThePanelTogglesAndShowsThePdfBesideTheVideo) {
  open({.model = models::VideoPlayerModel{.url = "https://media.test/a.mp4"}, .item = streamedItem(), .course = sampleCourse()});
  const auto button = engine::find::byKey(engine::ValueKey<std::string>("ks-player-button"));
  EXPECT_TRUE(tester->exists(engine::find::byIcon(kInfo)));
  tester->tap(button);
  tester->pump();
  EXPECT_TRUE(tester->exists(engine::find::byIcon(kChevron)));
  EXPECT_TRUE(tester->exists(engine::find::byType<VideoTimestamp>()));

  // The link goes in as ciphertext, a colon and the IV, and the viewer below holds the plain
  // address, so it is deciphered on the way.
  pdfBloc->add(OpenPdfEvent{.link = Security::encrypt(server.rootUrl() + "files/notes.pdf") + ":" + EditionSettings::current().cipherIv});
  tester->pump();
  auto viewers = tester->all(engine::find::byType<MyPDFViewer>());
  ASSERT_EQ(viewers.size(), 1u);
  const auto& pdf = static_cast<const MyPDFViewer&>(viewers[0]->view());
  EXPECT_FALSE(pdf.showAppbar);
  EXPECT_TRUE(pdf.forceHideSaveOptions);
  EXPECT_EQ(pdf.id, "710");
  EXPECT_EQ(pdf.link, server.rootUrl() + "files/notes.pdf");
  // This arrow closes only the PDF; the panel stays open until its own close button is tapped.
  tester->tap(engine::descendantOf(engine::find::byType<MacKSPlayer>(), engine::find::byIcon(engine::Icons::arrowBack)));
  tester->pump();
  EXPECT_FALSE(tester->exists(engine::find::byType<MyPDFViewer>()));

  tester->tap(engine::find::byIcon(engine::Icons::close));
  tester->pump();
  EXPECT_FALSE(tester->exists(engine::find::byType<VideoTimestamp>()));
  EXPECT_TRUE(tester->exists(engine::find::byIcon(kInfo)));
  close();
}

TEST_F(KSPLayerTest, TheCourseSwitchPutsTheItemsThreadInThePanel) {
  storeConfiguration([](ConfigurationModel& configuration) { configuration.courseRemoteConfig.SHOW_CHAT_IN_RECORDED_VIDEOS = "1"; });
  // The folder flag and the item's id must both reach the thread, as isFolderCourse and contentId.
  open({.model = models::VideoPlayerModel{.url = "https://media.test/a.mp4"}, .isFolderWise = true, .item = streamedItem(), .course = sampleCourse()});
  tester->tap(engine::find::byKey(engine::ValueKey<std::string>("ks-player-button")));
  tester->pump();
  ASSERT_TRUE(tester->exists(engine::find::byType<CommonCommentsScreen>()));
  const auto& thread = static_cast<const CommonCommentsScreen&>(tester->element(engine::find::byType<CommonCommentsScreen>()).view());
  EXPECT_EQ(thread.contentId, "710");
  EXPECT_TRUE(thread.isFolderCourse);
  EXPECT_FALSE(thread.isFullScreen || thread.showAll || thread.isFeed);
  // The thread replaces the timestamps in the panel; the two are not shown together.
  EXPECT_FALSE(tester->exists(engine::find::byType<VideoTimestamp>()));
  close();
}

// The button lands at its old offset plus the movement, with each axis limited on its own to 0 and
// the area's size less 40. In the last case x is 20 + 880 = 900, cut to 860, while y is 20 - 10 =
// 10 and stays.
TEST(MacKSPlayerRules, TheDroppedButtonStaysInsideThePlayer) {
  const engine::Size whole{900, 500};
  struct Case {
    engine::Offset moved;
    engine::Offset lands;
  } cases[] = {
      {{100, 50}, {120, 70}},       // inside: where it was dropped
      {{5000, 5000}, {860, 460}},   // beyond the right and bottom edges: W - 40, H - 40
      {{-500, -500}, {0, 0}},       // above and left of the area
      {{880, -10}, {860, 10}},
  };
  for (const auto& c : cases) EXPECT_EQ(MacKSPlayer::droppedButtonOffset({20, 20}, c.moved, whole), c.lands) << c.moved.dx;
}

TEST(MacKSPlayerRules, TimestampsSeekToTheirStartOrZero) {
  EXPECT_EQ(MacKSPlayer::timestampSeconds("12.5"), 12.5);
  EXPECT_EQ(MacKSPlayer::timestampSeconds("90"), 90);
  // The whole text has to be a number: "1:30" gives 0, neither 1 for its leading digit nor 90 for
  // a minute and a half.
  EXPECT_EQ(MacKSPlayer::timestampSeconds("1:30"), 0);
  EXPECT_EQ(MacKSPlayer::timestampSeconds(""), 0);
  EXPECT_EQ(MacKSPlayer::timestampSeconds("abc"), 0);
  // A whole number keeps one decimal, so 12 is written "12.0" and not "12".
  EXPECT_EQ(decimalSeconds(12), "12.0");
  EXPECT_EQ(decimalSeconds(12.5), "12.5");
}

}  // namespace
}  // namespace app
