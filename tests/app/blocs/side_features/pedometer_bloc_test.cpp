/*
 * Sends the pedometer bloc one event at a time against the fixture's devserver and compares the
 * states that come back. The same bloc lives through a whole test, so later steps rest on what
 * earlier ones posted or on a fault set for a path. The remaining tests need no server: they pin
 * how durations are worded and how strictly a walk is read from JSON.
 */
#include "app/blocs/pedometer/pedometer_bloc.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/screens/pedometer/walk_recording.h"
#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::Json;
using namespace std::chrono_literals;
using States = std::vector<PedometerState>;

class PedometerBlocTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    // Each bloc test starts as student 101, which is why the walk posted below comes back with
    // that user id.
    signIn("tok-asha-101", "101");
  }
  PedometerBloc bloc;
};

TEST_F(PedometerBlocTest, APostedWalkIsListedForItsStudentOnly) {
  EXPECT_EQ(statesFor(bloc, LoadPedometerData{}, 2), (States{PedometerDataLoading{}, PedometerNoData{}}));
  EXPECT_EQ(statesFor(bloc, StartPedometerRecording{}, 1), (States{PedometerRecording{}}));
  // A walk of zero steps is still accepted and listed. The values travel as text, so "0" and "90"
  // must come back unchanged.
  EXPECT_EQ(statesFor(bloc, PostPedometerWalkData{"0", "90"}, 1), (States{PedometerNotRecording{}}));
  auto states = statesFor(bloc, LoadPedometerData{}, 2);
  ASSERT_EQ(states.size(), 2u);
  const auto* loaded = std::get_if<PedometerDataLoaded>(&states[1]);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->walks.size(), 1u);
  EXPECT_EQ(loaded->walks[0].noOfSteps, "0");
  EXPECT_EQ(loaded->walks[0].walkingTime, "90");
  EXPECT_EQ(loaded->walks[0].userId, "101");

  // The session changes while the bloc stays the same, so an empty list here shows that the first
  // student's walks are not carried over from the earlier state.
  signIn("tok-ravi-102", "102");
  EXPECT_EQ(statesFor(bloc, LoadPedometerData{}, 2), (States{PedometerDataLoading{}, PedometerNoData{}}));
}

TEST_F(PedometerBlocTest, FailuresEndInTheErrorState) {
  server.faults().set("/api/post/postwalkingtracker", Fault{.kind = FaultKind::Envelope, .status = 500, .message = "Tracker down"});
  EXPECT_EQ(statesFor(bloc, PostPedometerWalkData{"3", "10"}, 1), (States{PedometerDataError{"Tracker down"}}));
  // Status 200 alone is not enough: the reply must also be readable, or the load ends in the error
  // state after the loading state.
  server.faults().set("/api/get/userwalkingtracker", Fault{.kind = FaultKind::NoMessageBody, .status = 200});
  auto states = statesFor(bloc, LoadPedometerData{}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<PedometerDataError>(states[1])) << "an envelope without msg is unreadable";
}

TEST(WalkTexts, TilesAndTheTimerReadAsWritten) {
  // Below 60 the text counts seconds. Whole minutes get a decimal, so 120 gives "2.0 min", while
  // 125 is 2 * 60 + 5 and gives "2 min 5 secs". Text that is no number is passed through.
  const std::vector<std::pair<std::string, std::string>> times = {
      {"45", "45 seconds"}, {"59", "59 seconds"},  {"60", "1.0 min"},   {"61", "1 min 1 secs"},
      {"120", "2.0 min"},   {"125", "2 min 5 secs"}, {"3600", "60.0 min"}, {"abc", "abc"},
  };
  for (const auto& [seconds, text] : times) EXPECT_EQ(models::walkingTimeText(seconds), text) << seconds;
  EXPECT_EQ(timerText(0s), "00:00");
  EXPECT_EQ(timerText(90s), "01:30");
  // Minutes do not roll over into hours, so the minutes part can grow to three digits.
  EXPECT_EQ(timerText(100min), "100:00");
}

TEST(WalkRecords, AWalkMustHaveEveryFieldAsText) {
  const Json walk = {{"id", "1"},      {"user_id", "101"},     {"no_of_steps", "12"},
                     {"walking_time", "30"}, {"datetime", "2024-03-05 14:30:00"}, {"enable", "1"}};
  EXPECT_EQ(models::UserWalkData::fromJson(walk).walkingTime, "30");
  // The number 5 is not turned into the text "5": a value of the wrong JSON type throws instead of
  // being converted.
  for (const char* key : {"id", "no_of_steps", "datetime", "enable"}) {
    Json broken = walk;
    broken[key] = 5;
    EXPECT_THROW(models::UserWalkData::fromJson(broken), models::JsonReadError) << key;
  }
  Json badDate = walk;
  badDate["datetime"] = "yesterday";
  EXPECT_THROW(models::UserWalkData::fromJson(badDate), models::JsonReadError);
}

}  // namespace
}  // namespace app
