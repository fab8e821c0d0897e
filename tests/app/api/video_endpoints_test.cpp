/*
 * Runs the video requests of NetworkHelper against a local devserver and checks both the values
 * they yield and the exception types they fail with. A details request opens a dialog with a web
 * view. The tests play the page's part by calling its script channel with a token, or let the fake
 * clock run out. The headless view and the request share one loop, so pumping the view also moves
 * the request forward. The remaining requests need no dialog, and the two plain tests at the end
 * pass text and JSON straight to the parsing functions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/recaptcha_check.h"
#include "app/api/security.h"
#include "app/models/catalogue/carried_value.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;
using namespace std::chrono_literals;

// The endpoints against the devserver; the bot check's dialog in a headless window on the same
// fake clock.
class VideoEndpointsTest : public testing::ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    signIn("tok-asha-101", "101");
    // The tester gets the fixture's loop, so pump(14s) also advances the time limit of a waiting
    // bot check.
    tester = std::make_unique<engine::ViewTester>(loop);
    tester->pumpView(engine::Application({.home = engine::Scaffold({.body = engine::Text("Course")})}));
  }
  void TearDown() override {
    // The tester was built on the base fixture's loop, so it is released before the base tears
    // down.
    tester.reset();
    ApiFixture::TearDown();
  }
  engine::BuildContext& screen() { return tester->element(engine::find::text("Course")); }
  // Null while no web view is mounted. The pointer leads into the live view tree and can go stale
  // once a pump changes it, so the tests ask again instead of keeping it.
  const engine::WebView* page() {
    auto found = tester->all(engine::find::byType<engine::WebView>());
    return found.empty() ? nullptr : &static_cast<const engine::WebView&>(found.front()->view());
  }
  // What the page's listener hands the handler for a message event with `data`.
  void post(const Json& data) {
    // A failed assertion here leaves post but not the calling test, which carries on with its next
    // line.
    ASSERT_TRUE(page());
    // The handler takes the text of a JSON list of arguments: a token map goes out as
    // [{"token":"..."}]. This helper wraps exactly one argument, so a test that wants an empty
    // list calls the channel itself.
    page()->javaScriptChannels.at("receiveReCaptcha")(Json::array({data}).dump());
    tester->pump();
  }
  // The returned future is still pending. The dialog shows up once the tester has pumped, so
  // page() is looked up after that.
  engine::Future<models::CourseRecordData> details(std::string videoId) {
    return network.getVideoDetailsById(Json{{"course_id", "501"}, {"video_id", videoId}, {"ytflag", "0"}, {"folder_wise_course", "0"}},
                                       screen(), {});
  }

  NetworkHelper network;
  std::unique_ptr<engine::ViewTester> tester;
};

TEST_F(VideoEndpointsTest, TheBotCheckPageIsAnInvisibleDialogWhoseTokenGoesOut) {
  auto request = details("710");
  tester->pump();
  ASSERT_TRUE(page());
  EXPECT_EQ(page()->url, reCaptchaPageUrl());
  // The home screen plus the dialog. The count drops back to one when a usable token closes the
  // check.
  EXPECT_EQ(tester->navigator().routes().size(), 2u);
  // Tapping the barrier does not close it; data that is not a map leaves the check waiting.
  post(Json("not a map"));
  page()->javaScriptChannels.at("receiveReCaptcha")("[]");
  // Neither the text nor the empty argument list counted as an answer, so the request has not gone
  // out.
  EXPECT_FALSE(request.isReady());
  post(Json{{"token", "botcheck-sample-token"}});
  tester->pumpAndSettle();
  EXPECT_EQ(tester->navigator().routes().size(), 1u);
  auto item = wait(std::move(request));
  EXPECT_EQ(models::textForm(item.title), "Single-file lesson");
  // The link arrives encrypted and has to be decrypted before it can be compared with the
  // devserver's address.
  EXPECT_EQ(Security::decrypt(models::textForm(item.downloadLink)), server.rootUrl() + "media/clip_360.mp4");
}

TEST_F(VideoEndpointsTest, ASilentPageLetsTheRequestGoWithoutATokenAfterFifteenSeconds) {
  auto request = details("710");
  // The two pumps enclose the limit: at 14 seconds the page is still open and the request pending,
  // and one more second makes 15 and ends the wait.
  tester->pump(14s);
  EXPECT_FALSE(request.isReady());
  EXPECT_TRUE(page());
  tester->pump(1s);
  tester->pumpAndSettle();
  EXPECT_FALSE(page());
  EXPECT_EQ(tester->navigator().routes().size(), 1u);
  // The back-end refuses a wrong token, so the answer shows the request went without one.
  EXPECT_EQ(models::textForm(wait(std::move(request)).id), "710");
}

TEST_F(VideoEndpointsTest, ALateTokenIsIgnoredAndATokenThatBreaksTheHeaderLineIsDropped) {
  auto request = details("710");
  tester->pump();
  // Copies the handler while the page is mounted. After the limit page() finds nothing, so a late
  // message can only be sent through this copy.
  auto channel = page()->javaScriptChannels.at("receiveReCaptcha");
  tester->pump(15s);
  channel(Json::array({Json{{"token", "wrong-token"}}}).dump());  // would be refused with 403
  EXPECT_EQ(models::textForm(wait(std::move(request)).id), "710");

  auto broken = details("710");
  tester->pump();
  // Placed in a header as it stands, the text after the line break would read as a header of its
  // own. The request still succeeds, which a wrong token would not allow, so the token was left
  // out.
  post(Json{{"token", "botcheck-sample-token\r\nAuthorization: x"}});
  EXPECT_EQ(models::textForm(wait(std::move(broken)).id), "710");

  // A wrong but well-formed token does reach the back-end and is refused. This gives the two
  // successes above their meaning, since they show that no such token was sent.
  auto refused = details("710");
  tester->pump();
  post(Json{{"token", "wrong-token"}});
  auto forbidden = failure<FetchDataException>(std::move(refused));
  ASSERT_TRUE(forbidden);
  EXPECT_EQ(forbidden->toString(), "Access forbidden");
}

TEST_F(VideoEndpointsTest, WatchCountsLimitsTimestampsAndLinksAreRead) {
  wait(network.updateVideoWatchAttempts(
      Json{{"user_id", "101"}, {"course_id", "501"}, {"live_course_id", "710"}, {"ytFlag", "0"}, {"folder_wise_course", "0"}}));
  auto limit = wait(network.checkVideoRestriction(Json{{"user_id", "101"}, {"course_id", "501"}, {"live_course_id", "710"}}));
  EXPECT_EQ(limit.data.timeLeft, "2 hrs");
  EXPECT_EQ(limit.data.videoViewsLeft, 7);
  EXPECT_EQ(wait(network.updateVideoWatchTime(Json{{"user_id", "101"}, {"course_id", "501"}, {"video_id", "v710"}})).status, 200);

  auto points = wait(network.getVideoTimestamp(Json{{"item_id", "501"}, {"video_id", "v705"}, {"item_type", "1"}}));
  // Stops the test on a wrong count, because indexing a shorter vector is undefined.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].title, "Worked example");

  auto qualities = wait(network.getMediaIDVideoQualityLinks("media-704"));
  ASSERT_EQ(qualities.size(), 3u);
  // The label follows the position in the list and not the file name, so the link to 720.m3u8 is
  // the one that reads "Audio".
  EXPECT_EQ(qualities[0].quality, "Audio");
  EXPECT_EQ(qualities[0].link, server.rootUrl() + "media/hls/720.m3u8");
  EXPECT_EQ(qualities[2].quality, "240p");

  auto dash = wait(network.getMpdLinks(false, "v703"));
  ASSERT_EQ(dash.size(), 1u);
  EXPECT_EQ(dash[0].link, server.rootUrl() + "media/dash/703.mpd");

  // The three calls build on each other and must keep this order. The first marks 12, the second
  // adds 13, and the third names 12 again and so removes it. Each answer is the complete list
  // after the change.
  EXPECT_THAT(wait(network.markVideoAsComplete(Json{{"item_id", "501"}, {"item_type", "1"}, {"video_id", "12"}})),
              ::testing::ElementsAre("12"));
  EXPECT_THAT(wait(network.markVideoAsComplete(Json{{"item_id", "501"}, {"item_type", "1"}, {"video_id", "13"}})),
              ::testing::ElementsAre("12", "13"));
  EXPECT_THAT(wait(network.markVideoAsComplete(Json{{"item_id", "501"}, {"item_type", "1"}, {"video_id", "12"}})),
              ::testing::ElementsAre("13"));
}

TEST_F(VideoEndpointsTest, FailuresFollowTheirOwnRules) {
  // The planted fault decides the answer of its path, so the calls in this test can pass empty
  // parameters.
  server.faults().set("/api/get/canviewvideo", {FaultKind::Envelope, 403, "Limit reached"});
  EXPECT_TRUE(failure<FetchDataException>(network.checkVideoRestriction(Json::object())));
  // 201 belongs to HTTP's success range, yet this request treats it as a failure, as does the
  // timestamp request below.
  server.faults().set("/api/post/watch_videov2", {FaultKind::Envelope, 201, "Made"});
  auto made = failure<BadRequestException>(network.updateVideoWatchAttempts(Json::object()));
  ASSERT_TRUE(made);
  EXPECT_THAT(made->toString(), ::testing::HasSubstr("\"Made\""));  // the whole body
  server.faults().set("/api/get/get_video_timestamps", {FaultKind::Envelope, 201, "Later"});
  EXPECT_TRUE(failure<BadRequestException>(network.getVideoTimestamp(Json::object())));
  server.faults().set("/api/get/getHlsQualtiesFromMediaId", {FaultKind::Envelope, 500, "No playlist"});
  auto playlist = failure<std::runtime_error>(network.getMediaIDVideoQualityLinks("media-704"));
  ASSERT_TRUE(playlist);
  EXPECT_THAT(playlist->what(), ::testing::HasSubstr("No playlist"));
  // The status is a plain 200 here. The call fails because the body is a list, so the error comes
  // from reading the JSON and not from the status.
  server.faults().set("/api/post/toggleMarkAsComplete", {FaultKind::JsonListBody, 200, "odd"});
  EXPECT_TRUE(failure<models::JsonReadError>(network.markVideoAsComplete(Json::object())));
}

TEST(QualityLinksOfPlaylist, LabelsRunFromTheLastLinkAndASeventhIsKept) {
  // Numbers the links from the top, 1 to count, so the expected order can be read off the address:
  // with six links, number 6 comes out first and number 1 last.
  auto playlistOf = [](int count) {
    std::string text = "#EXTM3U\n";
    for (int i = 1; i <= count; ++i) text += "#EXT-X-STREAM-INF:AUDIO=NONE\nhttp://h/" + std::to_string(i) + ".m3u8\n";
    return text;
  };
  auto six = qualityLinksOfPlaylist(playlistOf(6));
  ASSERT_EQ(six.size(), 6u);
  EXPECT_EQ(six[0].quality, "Audio");
  EXPECT_EQ(six[0].link, "http://h/6.m3u8");  // cut before the line break
  EXPECT_EQ(six[5].quality, "720p");
  EXPECT_EQ(six[5].link, "http://h/1.m3u8");
  auto seven = qualityLinksOfPlaylist(playlistOf(7));
  ASSERT_EQ(seven.size(), 7u);
  // Six labels have names, from "Audio" at index 0 to "720p" at index 5. Index 6 lies past them
  // and is labelled by its position, 6 + 1.
  EXPECT_EQ(seven[6].quality, "Quality 7");
  // A fragment starting with the address stays whole; a repeated link keeps its first label.
  auto twice = qualityLinksOfPlaylist("#http://h/a.m3u8#x NONE http://h/b.m3u8!#x NONE http://h/a.m3u8\n");
  // The text holds a, b and a again, and the repeated link still gets an entry of its own.
  ASSERT_EQ(twice.size(), 3u);
  EXPECT_EQ(twice[0].link, "http://h/a.m3u8");
  EXPECT_EQ(twice[1].link, "http://h/b.m3u8");
  // Index 2 is the first link of the text, a. Its position would give it the third label, but the
  // same address was already labelled "Audio" at index 0.
  EXPECT_EQ(twice[2].quality, "Audio");
}

TEST(CompletedVideoIds, OnlyTheNumberOneCounts) {
  // 12 holds the number 1 and is listed, 13 holds 0, and 14 holds the text "1", which does not
  // count as the number.
  EXPECT_THAT(completedVideoIds(Json{{"12", 1}, {"13", 0}, {"14", "1"}}), ::testing::ElementsAre("12"));
  // A list in place of the map yields no ids instead of an error.
  EXPECT_TRUE(completedVideoIds(Json::array()).empty());
}

}  // namespace
}  // namespace app
