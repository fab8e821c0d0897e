/*
 * Puts a gate widget under the one bloc that it shares with the app's other players, with the
 * devserver answering the requests. The fixture pushes a player page over a course page; the tests
 * then add events to the bloc, run the loop until its state or the view changes, and look at what
 * is on screen. The events carry player ids, and the tests play these against each other: what
 * happens to one id must not open or close a gate built for another.
 */
#include "app/screens/video_player/recorded_player_gate.h"

#include <gtest/gtest.h>

#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/helpers/page_route.h"
#include "app/ui/state_views.h"
#include "engine/bloc/bloc.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/video_player/player_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using namespace std::chrono_literals;

// A player page over a course page, both under the app-wide bloc, against the devserver.
class RecordedPlayerGateTest : public testing::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    signIn("tok-asha-101", "101");
    tester = std::make_unique<engine::ViewTester>(loop);
    // The provider hands out the fixture's own bloc, so an event added by a test reaches the same
    // instance that the gate finds through its context.
    tester->pumpView(engine::BlocProvider<RecordedPlayerBloc>(
        {.create = [this](engine::BuildContext&) { return bloc; },
         .child = engine::Application({.home = engine::Scaffold({.body = engine::Text("Course")})})}));
    engine::ViewRef player = engine::Scaffold({.body = std::make_shared<RecordedPlayerGate>(
                                                   mine, [](engine::BuildContext&, const models::VideoRestrictionDataModel& data) {
                                                     // Data without a limit would show "no limit", so
                                                     // finding "Time Left : 2 hrs" also shows that the
                                                     // server's limit came through the gate to this
                                                     // builder.
                                                     return engine::Text(RecordedPlayerGate::timeLeftText(data).value_or("no limit"));
                                                   })});
    tester->navigator().push(pageRoute(player)).ignore();
    tester->pumpAndSettle();
  }
  CheckVideoRestriction check(std::uint64_t player) {
    return {.courseId = "501", .videoId = "710", .ytFlag = "0", .playerId = player};
  }

  std::shared_ptr<RecordedPlayerBloc> bloc = std::make_shared<RecordedPlayerBloc>(NetworkHelper{});
  const std::uint64_t mine = RecordedPlayerBloc::newPlayerId();
  // No gate is ever built for this id; it stands for a player whose page is gone but whose
  // requests still come back through the bloc.
  const std::uint64_t closed = RecordedPlayerBloc::newPlayerId();
};

TEST_F(RecordedPlayerGateTest, ThePlayerShowsOnlyAfterItsOwnCheckAndItsRemainingTime) {
  EXPECT_TRUE(tester->exists(engine::find::byType<Loading>()));
  bloc->add(check(closed));  // another player's answer unlocks nothing here
  // The wait is on the bloc, as the view should not change. The pump after it gives the gate its
  // chance to react; without it, Loading would still be there whatever the gate did.
  driveUntil([&] { return std::holds_alternative<CanViewVideo>(bloc->state()); });
  tester->pump();
  EXPECT_TRUE(tester->exists(engine::find::byType<Loading>()));
  bloc->add(check(mine));
  // Waits for the text, not the state: the bloc already holds CanViewVideo from the other player's
  // check, so a wait on the state could end at once.
  driveUntil([&] { return tester->exists(engine::find::text("Time Left : 2 hrs")); });
  EXPECT_TRUE(tester->exists(engine::find::text("Time Left : 2 hrs")));
}

TEST_F(RecordedPlayerGateTest, OnlyItsOwnRefusalClosesThePlayer) {
  bloc->add(check(mine));
  driveUntil([&] { return tester->exists(engine::find::text("Time Left : 2 hrs")); });
  server.faults().set("/api/post/update_video_views_watch_time", {FaultKind::Envelope, 500, "Down"});
  UpdateVideoWatchTime report;
  report.courseId = "501", report.videoId = "v710", report.playerId = closed;
  bloc->add(report);
  driveUntil([&] { return std::holds_alternative<LimitExceeded>(bloc->state()); });
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(engine::find::text("Time Left : 2 hrs")));

  // This time the check itself is refused, under the gate's own id. The text on screen is the
  // app's wording, not the "Too many" of the envelope.
  server.faults().set("/api/get/canviewvideo", {FaultKind::Envelope, 403, "Too many"});
  bloc->add(check(mine));
  driveUntil([&] { return tester->exists(engine::find::text("You have viewed the video too many times")); });
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(engine::find::text("You have viewed the video too many times")));
  // One route left means that the player's page was popped and only the course page remains.
  EXPECT_EQ(tester->navigator().routes().size(), 1u);
  EXPECT_TRUE(tester->exists(engine::find::text("Course")));
}

TEST_F(RecordedPlayerGateTest, AGateBuiltAfterItsAnswerAndAnotherPlayersRefusalStillOpens) {
  // The next video's answer comes first, then the closed one's failed report, then the page.
  const std::uint64_t next = RecordedPlayerBloc::newPlayerId();
  bloc->add(check(next));
  driveUntil([&] { return std::holds_alternative<CanViewVideo>(bloc->state()); });
  server.faults().set("/api/post/update_video_views_watch_time", {FaultKind::Envelope, 500, "Down"});
  UpdateVideoWatchTime report;
  report.courseId = "501", report.videoId = "v710", report.playerId = closed;
  bloc->add(report);
  // The bloc's current state is now the closed player's refusal, so a gate built from here on
  // cannot open by looking at that state alone.
  driveUntil([&] { return std::holds_alternative<LimitExceeded>(bloc->state()); });

  engine::ViewRef page = engine::Scaffold({.body = std::make_shared<RecordedPlayerGate>(
                                               next, [](engine::BuildContext&, const models::VideoRestrictionDataModel& data) {
                                                 return engine::Text(RecordedPlayerGate::timeLeftText(data).value_or("no limit"));
                                               })});
  // The page from SetUp lies below with its gate still unanswered, as nothing here checks its id,
  // so the time text can come only from the new gate.
  tester->navigator().push(pageRoute(page)).ignore();
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(engine::find::text("Time Left : 2 hrs")));
}

}  // namespace
}  // namespace app
