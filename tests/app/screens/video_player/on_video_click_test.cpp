/*
 * Drives RecordedHelper::onVideoClick from a course page against the devserver and checks which
 * player, chooser or message a recorded lesson ends in. click() passes a sparse listed record,
 * finished() drives the loop until the helper's future completes, and opened() finds the resulting
 * screen by the type of its arguments. Tests that open several lessons go back to the course page
 * in between, because click() looks up its element there. The time-shift test shows the quality
 * popup directly instead, and the last test checks the link rule without a window.
 */
#include <gtest/gtest.h>

#include "app/api/security.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/recorded_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/video_player/video_qualities_popup.h"
#include "engine/nav/application.h"
#include "engine/nav/scaffold_messenger.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/video_player/opened_live_player.h"
#include "tests/app/screens/video_player/player_fixture.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/screens/video_player/web_view_player.h"
#include "app/screens/video_player/quorvel_recorded_player.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/screens/video_player/ks_player/ks_player.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "engine/views/provider.h"

namespace app {
namespace {

using models::Json;
using models::textForm;
using namespace std::chrono_literals;

// Maps a screen's argument type to the screen itself. The general form has no body, so asking
// opened() for arguments without a mapping fails to compile.
template <class Args>
struct ScreenFor;
template <>
struct ScreenFor<WebViewPlayerArgs> {
  using type = class WebViewPlayer;
};
template <>
struct ScreenFor<QuorvelRecordedPlayerArgs> {
  using type = class QuorvelRecordedPlayer;
};
template <>
struct ScreenFor<RecordedVideoPlayerArgs> {
  using type = class RecordedVideoPlayer;
};
template <class Args>
using ScreenOf = typename ScreenFor<Args>::type;

// A course page in a headless window against the devserver.
class OnVideoClickTest : public testing::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    signIn("tok-asha-101", "101");
    testing::signInToTheDatabase(loop, server, "101");
    tester = std::make_unique<engine::ViewTester>(loop);
    // The blocs are provided above the application, so that screens pushed by its navigator can
    // find them as well as the course page.
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<RecordedPlayerBloc>({.create = [](engine::BuildContext&) { return std::make_shared<RecordedPlayerBloc>(NetworkHelper{}); }}),
                       engine::BlocProvider<PdfOnPlayerBloc>({.create = [](engine::BuildContext&) { return std::make_shared<PdfOnPlayerBloc>(); }})},
         .child = engine::Application({.home = engine::Scaffold({.body = engine::Text("Course")})})}));
  }
  void TearDown() override {
    // The tester was built on the fixture's loop, so it is released before the base fixture is
    // taken down.
    tester.reset();
    ApiFixture::TearDown();
  }

  // Fills in just the ids and the flags, so the title, links and versions that the tests check
  // have to come from the server's record. Success alone sets the flag: a click that fails shows
  // up as finished() returning false once driveUntil has used up its rounds.
  void click(const std::string& id) {
    models::CourseRecordData listed;
    listed.id = models::JsonValue(Json(id));
    listed.courseId = models::JsonValue(Json("501"));
    listed.ytFlag = models::JsonValue(Json("0"));
    models::AllCourseData course;
    course.id = models::JsonValue(Json("501"));
    course.linkedCourseId = models::JsonValue(Json("-1"));
    // A new flag for this click, captured by value, so a late callback of an earlier click cannot
    // mark this one as done.
    done = std::make_shared<bool>(false);
    RecordedHelper::onVideoClick(tester->element(engine::find::text("Course")), listed, course, false).then([d = done] { *d = true; });
  }
  bool finished() { return driveUntil([this] { return *done; }); }

  // The opened screen for those inputs, if any; each holds them as `args`.
  template <class Args>
  const ScreenOf<Args>* opened() {
    // Settles first, so that a screen still being pushed is found. The pointer returned leads into
    // the view on screen and is meant to be read before going back.
    tester->pumpAndSettle();
    auto found = tester->all(engine::find::byType<ScreenOf<Args>>());
    return found.empty() ? nullptr : &static_cast<const ScreenOf<Args>&>(found.front()->view());
  }

  std::shared_ptr<bool> done;
};

// Class 701 opens the hosted page with its version passed on. Class 702 shows the chooser first
// and ends in the native player, not the standard one.
TEST_F(OnVideoClickTest, HostedItemsOpenTheHostedPageOrTheChooserToTheNativePlayer) {
  click("701");
  ASSERT_TRUE(finished());
  auto* hosted = opened<QuorvelRecordedPlayerArgs>();
  ASSERT_TRUE(hosted);
  EXPECT_EQ(textForm(hosted->args.item.quorvelVersion), "5.2");

  tester->navigator().pop();
  tester->pumpAndSettle();
  click("702");
  ASSERT_TRUE(finished());
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(engine::find::byType<VideoQualitiesPopup>()));
  tester->tap(engine::find::text("720p"));
  tester->pumpAndSettle();
  auto natives = tester->all(engine::find::byType<class KSPLayer>());
  ASSERT_EQ(natives.size(), 1u);
  const auto& native = static_cast<const class KSPLayer&>(natives.front()->view());
  ASSERT_TRUE(native.args.model);
  // The model carries the address encrypted, so it is decrypted before the comparison.
  EXPECT_EQ(Security::decrypt(native.args.model->url), link("media/clip_720.mp4"));
  EXPECT_FALSE(opened<RecordedVideoPlayerArgs>());
}

TEST_F(OnVideoClickTest, EmbedWinsAndTheOpenAtOnceSwitchPlaysTheLastLink) {
  click("708");
  ASSERT_TRUE(finished());
  auto* embedded = opened<WebViewPlayerArgs>();
  ASSERT_TRUE(embedded);
  EXPECT_EQ(Security::decrypt(embedded->args.model.url), link("media/embed/708.html"));
  tester->navigator().pop();
  tester->pumpAndSettle();

  // With the dropdown switched off, no choice is asked for: lesson 705 starts at once with its
  // last link, clip_720.
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.SHOW_QUALITY_DROPDOWN_IN_PLAYER = "0"; });
  click("705");
  ASSERT_TRUE(finished());
  auto* standard = opened<RecordedVideoPlayerArgs>();
  ASSERT_TRUE(standard);
  EXPECT_EQ(Security::decrypt(standard->args.model.url), link("media/clip_720.mp4"));
  ASSERT_TRUE(standard->args.qualities);
  // Both qualities are still handed over, although one has already been picked for playing.
  EXPECT_EQ(standard->args.qualities->size(), 2u);
  EXPECT_EQ(standard->args.model.title, "Lesson in two qualities");
}

// Four lessons take four routes: 706 the web page, 711 the standard player, 707 the YouTube
// player, and 709 a message that transcoding is still running.
TEST_F(OnVideoClickTest, VimeoYoutubeAndTranscodingItems) {
  click("706");
  ASSERT_TRUE(finished());
  ASSERT_TRUE(opened<WebViewPlayerArgs>());
  tester->navigator().pop();
  tester->pumpAndSettle();

  // Two real direct links: the standard player, not the web page.
  click("711");
  ASSERT_TRUE(finished());
  auto* standard = opened<RecordedVideoPlayerArgs>();
  ASSERT_TRUE(standard);
  // Lesson 711 plays clip_360 here with no chooser in between.
  EXPECT_EQ(Security::decrypt(standard->args.model.url), link("media/clip_360.mp4"));
  tester->navigator().pop();
  tester->pumpAndSettle();

  click("707");
  ASSERT_TRUE(finished());
  tester->pumpAndSettle();
  auto youtube = tester->all(engine::find::byType<class PlayerOneYoutube>());
  ASSERT_EQ(youtube.size(), 1u);
  EXPECT_EQ(static_cast<const class PlayerOneYoutube&>(youtube.front()->view()).title, "YouTube lesson");
  tester->navigator().pop();
  tester->pumpAndSettle();

  click("709");
  ASSERT_TRUE(finished());
  tester->pump();
  EXPECT_TRUE(tester->exists(engine::find::text("TRANSCODING IN PROGRESS")));
}

TEST_F(OnVideoClickTest, MediaIdQualitiesAreListedLastFirst) {
  click("704");
  ASSERT_TRUE(finished());
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(engine::find::byType<VideoQualitiesPopup>()));
  auto texts = tester->visibleTexts();
  // Gives a label's position among the visible texts, so a smaller number means that it is listed
  // earlier.
  auto at = [&](const std::string& label) { return std::find(texts.begin(), texts.end(), label) - texts.begin(); };
  EXPECT_LT(at("240p"), at("144p"));
  EXPECT_LT(at("144p"), at("Audio"));
  // The label and the file name differ in this record: choosing 144p plays 360.m3u8. This address
  // is compared without decrypting.
  tester->tap(engine::find::text("144p"));
  auto* standard = opened<RecordedVideoPlayerArgs>();
  ASSERT_TRUE(standard);
  EXPECT_EQ(standard->args.model.url, link("media/hls/360.m3u8"));
  EXPECT_EQ(standard->args.qualities->size(), 3u);
}

// The popup is given the same links both times, so the stored switch is the one thing that can
// change which player opens.
TEST_F(OnVideoClickTest, ALiveTimeShiftLinkOpensTheTimeShiftPlayerOnlyWhenSwitchedOn) {
  auto sheet = [&] {
    // The model's own rewind field stays "0" in both rounds, so it does not keep the time-shift
    // player from opening.
    models::LiveVideoPlayerModel live{.id = "9", .url = "", .liveRewindEnable = "0", .recordingSchedule = "rs-9"};
    VideoQualitiesPopupFields fields{.liveLinks = std::vector<models::CourseRecordedLiveStreamLink>{
                                         {"Fast Server 2", "https://h/fast.m3u8"}, {"Player 1", "https://h/TimeShift/1.m3u8"}},
                                     .livePlayerModel = live};
    // The fields are captured by copy because the builder can run after this lambda has returned.
    // The future of the sheet is ignored, since the test follows the screen instead.
    BottomSheetHelper().showCustomBottomSheet(tester->element(engine::find::text("Course")), true,
                                              [fields](engine::BuildContext&) -> engine::ViewRef {
                                                return std::make_shared<VideoQualitiesPopup>(fields);
                                              }).ignore();
    tester->pumpAndSettle();
    // The fast server is in the links given to the popup but is not offered as a choice.
    EXPECT_FALSE(tester->exists(engine::find::text("Fast Server 2")));
    // The player opens some time after the tap, so the callers drive the loop until it appears.
    tester->tap(engine::find::text("Player 1"));
  };
  sheet();
  ASSERT_TRUE(driveUntil([&] { return testing::openedLivePlayer(*tester).has_value(); }));
  tester->pumpAndSettle();
  EXPECT_EQ(testing::openedLivePlayer(*tester)->target, "LiveVideoPlayerScreen");
  // Removes the first player, so that the second round cannot find it and finish too early.
  tester->navigator().pop();
  tester->pumpAndSettle();

  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.LIVE_REWIND_IOS = "1"; });
  sheet();
  ASSERT_TRUE(driveUntil([&] { return testing::openedLivePlayer(*tester).has_value(); }));
  auto live = testing::openedLivePlayer(*tester);
  EXPECT_EQ(live->target, "NewLivePlayer");
  EXPECT_EQ(live->model.url, "https://h/TimeShift/1.m3u8");
}

// As with the live helper, true means that the pair is not usable. A "0", a lone quote or a blank
// on either side is enough, and two real addresses give false.
TEST(ValidateDownloadLinks, OnlyTwoRealLinksCount) {
  struct Case {
    Json first, second;
    bool expected;
  } cases[] = {{"0", "https://h/b", true}, {"https://h/a", "'", true}, {" ", "https://h/b", true}, {"https://h/a", "https://h/b", false}};
  for (const auto& c : cases) {
    models::CourseRecordData item;
    item.downloadLink = models::JsonValue(c.first);
    item.downloadLink2 = models::JsonValue(c.second);
    EXPECT_EQ(RecordedHelper::validateDownloadLinks(item), c.expected) << c.first << " " << c.second;
  }
}

}  // namespace
}  // namespace app
