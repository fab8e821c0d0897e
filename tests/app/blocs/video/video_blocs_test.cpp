/*
 * Exercises four blocs around video playback: the viewing check with watch time reports, the
 * on-screen seek controls, the PDF shown beside the player, and video timestamps. Events go in
 * through statesUntil, which gathers states until a condition holds, and ofKind then filters them
 * by type. Player ids tie each answer to the player that asked, which matters because one recorded
 * player bloc serves several players. Server faults replace normal replies where a failure is
 * needed.
 */
#include <gtest/gtest.h>

#include "app/blocs/on_player_controls/on_player_controls_bloc.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/blocs/video_timestamp/video_timestamp_bloc.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

class VideoBlocsTest : public testing::DashboardFixture {
 protected:
  // Builds the viewing check for one player. Only the player id varies, so differences between
  // answers come from the server's reply or the id.
  CheckVideoRestriction check(std::uint64_t player) {
    return {.courseId = "501", .videoId = "710", .ytFlag = "0", .isFolderWise = false, .playerId = player};
  }
  // Builds a watch time report for one player. The numbers travel as text, including the
  // fractional position 12.5.
  UpdateVideoWatchTime report(std::uint64_t player) {
    UpdateVideoWatchTime event;
    event.courseId = "501", event.videoId = "v710", event.ytFlag = "0", event.watchTime = "42";
    event.currentPosition = "12.5", event.folderWiseCourse = "0", event.playerId = player;
    return event;
  }
};

TEST_F(VideoBlocsTest, TheCheckAllowsAReadableReplyAndTurnsEveryFailureIntoLimitExceeded) {
  RecordedPlayerBloc bloc{network};
  // Ids come from the bloc class itself, so players created one after another can be told apart in
  // the shared stream of states.
  const auto player = RecordedPlayerBloc::newPlayerId();
  auto allowed = ofKind<CanViewVideo>(statesUntil(bloc, seen<CanViewVideo>(), check(player)));
  ASSERT_EQ(allowed.size(), 1u);
  EXPECT_EQ(allowed[0].data.timeLeft, "2 hrs");
  EXPECT_EQ(allowed[0].playerId, player);

  server.faults().set("/api/get/canviewvideo", {FaultKind::Envelope, 403, "Too many"});
  // The server's text and code are not passed on here: a 403 envelope ends in the same
  // LimitExceeded state as an unreadable reply.
  EXPECT_EQ(ofKind<LimitExceeded>(statesUntil(bloc, seen<LimitExceeded>(), check(player))).size(), 1u);
  // A reply without `time_left` is unreadable; an empty one still allows the video.
  server.faults().set("/api/get/canviewvideo", {FaultKind::NoMessageBody, 200, ""});
  EXPECT_EQ(ofKind<LimitExceeded>(statesUntil(bloc, seen<LimitExceeded>(), check(player + 1))).size(), 1u);
  // Removes the fault so that the unrestricted case below starts with a normally answering server.
  server.faults().clearAll();

  auto open = ofKind<CanViewVideo>(statesUntil(bloc, seen<CanViewVideo>(), ViewVideoWithoutRestriction{player}));
  ASSERT_EQ(open.size(), 1u);
  // Without a restriction there is no server figure to show, so the state carries an empty time
  // and zero views left, yet still allows the video.
  EXPECT_EQ(open[0].data, (models::VideoRestrictionDataModel{.timeLeft = "", .videoViewsLeft = 0}));
}

TEST_F(VideoBlocsTest, ReportsAnswerTheirOwnPlayer) {
  RecordedPlayerBloc bloc{network};
  const auto closed = RecordedPlayerBloc::newPlayerId();
  const auto next = RecordedPlayerBloc::newPlayerId();
  // A successful report is answered with the id of the player that sent it, even though a newer id
  // has already been handed out.
  EXPECT_EQ(ofKind<VideoWatchTimeUpdated>(statesUntil(bloc, seen<VideoWatchTimeUpdated>(), report(closed))).at(0).playerId, closed);
  server.faults().set("/api/post/update_video_views_watch_time", {FaultKind::Envelope, 500, "Down"});
  // Two events for different players are sent together. The condition waits for one answer to each
  // and assumes no order between them, because the check and the report may finish either way
  // round.
  auto states = statesUntil(
      bloc, [](const auto& s) { return ofKind<LimitExceeded>(s).size() == 1 && ofKind<CanViewVideo>(s).size() == 1; },
      check(next), report(closed));
  // The failed report closes only the player that sent it.
  EXPECT_EQ(ofKind<LimitExceeded>(states).at(0).playerId, closed);
  EXPECT_EQ(ofKind<CanViewVideo>(states).at(0).playerId, next);
}

TEST_F(VideoBlocsTest, DoubleTapsPassThroughTheInitialStateEachTime) {
  OnPlayerControlsBloc bloc;
  // Each tap yields two states, the seek state and the initial state, so three taps give 3 x 2 =
  // 6. Passing through the initial state keeps two equal forward taps in a row distinguishable to
  // listeners.
  auto states = statesUntil(bloc, [](const auto& s) { return s.size() == 6; }, SeekForward{}, SeekForward{}, SeekBackward{});
  EXPECT_EQ(ofKind<SeekForwardState>(states).size(), 2u);
  EXPECT_EQ(ofKind<SeekBackwardState>(states).size(), 1u);
  EXPECT_EQ(ofKind<OnPlayerControlsInitial>(states).size(), 3u);
}

TEST_F(VideoBlocsTest, ThePdfBesideThePlayerReachesItEachTimeItIsOpened) {
  PdfOnPlayerBloc bloc;
  EXPECT_TRUE(std::holds_alternative<PdfOnPlayerInitialState>(bloc.state()));
  // Three events give three states: open, open, close. The repeated link must not be swallowed as
  // an unchanged state.
  auto states = statesUntil(bloc, [](const auto& s) { return s.size() == 3; }, OpenPdfEvent{"enc:a"}, OpenPdfEvent{"enc:a"}, ClosePdfEvent{});
  ASSERT_EQ(ofKind<OpenPdfState>(states).size(), 2u) << "the same link twice reaches the players twice";
  EXPECT_EQ(ofKind<OpenPdfState>(states)[1].link, "enc:a");
  EXPECT_TRUE(std::holds_alternative<PdfClosed>(states.back()));
}

TEST_F(VideoBlocsTest, TimestampsAreFetchedOnlyWhenSwitchedOn) {
  VideoTimestampBloc bloc{network};
  const FetchVideoTimestampEvent event{.itemId = "501", .videoId = "v705", .itemType = "1"};
  // No configuration has been stored yet, which counts as switched off.
  EXPECT_EQ(ofKind<VideoTimestampDisabled>(statesUntil(bloc, seen<VideoTimestampDisabled>(), event)).size(), 1u);

  // The callback edits the sample configuration before it is stored. The same bloc then loads
  // timestamps, so the switch is read for each event and not fixed at construction.
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.VIDEO_TIMESTAMP = "1"; });
  auto loaded = ofKind<VideoTimestampLoaded>(statesUntil(bloc, seen<VideoTimestampLoaded>(), event));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].list.at(0).title, "Introduction");

  server.faults().set("/api/get/get_video_timestamps", {FaultKind::Envelope, 500, "Down"});
  // With the switch still on, a server failure gives the error state, which stays distinct from
  // the disabled one.
  EXPECT_EQ(ofKind<VideoTimestampError>(statesUntil(bloc, seen<VideoTimestampError>(), event)).size(), 1u);
}

}  // namespace
}  // namespace app
