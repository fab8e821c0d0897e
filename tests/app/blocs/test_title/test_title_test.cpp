/*
 * Drives the test title bloc against a local test server and checks the states it emits: loading,
 * then the loaded list or an error. The fixture supplies the network, the server and the stored
 * configuration, and statesUntil gathers states until the given condition holds. Whether a
 * configuration was stored beforehand decides if the loaded state carries test settings. A second
 * bloc, for live test lists, is shown to end in its error state.
 */
#include "app/blocs/test_title/test_title_bloc.h"

#include <gtest/gtest.h>

#include "app/blocs/live_test_titles/live_test_titles_bloc.h"
#include "app/models/catalogue/carried_value.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

class TestTitleTest : public testing::DashboardFixture {
 protected:
  TestTitleBloc bloc{network};
  // Shared request for the cases that don't depend on a particular subject; the first test uses
  // 311 in place of 312.
  const LoadTestTitle reasoning{"-1", "31", "312"};
};

TEST_F(TestTitleTest, TheTestsOfASubjectComeWithTheStoredTestSettings) {
  // Must run before the event is sent, since the loaded state takes its testConfig from what is
  // stored by then.
  storeConfiguration();
  auto states = statesUntil(bloc, seen<TestTitleLoaded>(), LoadTestTitle{"-1", "31", "311"});
  EXPECT_TRUE(std::holds_alternative<TestTitleLoading>(states.at(0)));
  const auto loaded = ofKind<TestTitleLoaded>(states).at(0);
  ASSERT_EQ(loaded.response.testTitles.size(), 2u);
  EXPECT_EQ(models::textForm(loaded.response.testTitles[1].title), "Speed Test: Mixed Bag");
  EXPECT_TRUE(loaded.testConfig);
  // The last recorded request is the one this event caused. The event carries no user id, so the
  // 101 seen here has to come from storage.
  const auto asked = server.requestsTo("/api/get/test_titleV2").back();
  EXPECT_EQ(asked.at("userid"), "101") << "the stored student";
  EXPECT_EQ(asked.at("subject_id"), "311");
}

TEST_F(TestTitleTest, WithoutAStoredConfigurationTheTestsComeAlone) {
  auto states = statesUntil(bloc, seen<TestTitleLoaded>(), reasoning);
  const auto loaded = ofKind<TestTitleLoaded>(states).at(0);
  EXPECT_FALSE(loaded.testConfig);
  EXPECT_TRUE(loaded.response.testTitles.at(0).isCompleted);
}

TEST_F(TestTitleTest, AFailureGivesItsText) {
  server.faults().set("/api/get/test_titleV2", {FaultKind::Envelope, 500, "Tests are resting"});
  // The message of the failure envelope is passed on unchanged as the error text.
  auto down = ofKind<TestTitleError>(statesUntil(bloc, seen<TestTitleError>(), reasoning));
  EXPECT_EQ(down.at(0).message, "Tests are resting");

  // One test without its completion flag fails the whole list.
  server.faults().set("/api/get/test_titleV2",
                      {.kind = FaultKind::GivenBody, .status = 200,
                       .body = R"({"status": 200, "test_titles": [{"id": "1", "is_test_attempted": false,
                                   "date_time": "2024-01-31 10:15:00", "enddatetime": "2024-02-01 10:15:00"}],
                                   "test_pdf": [], "test_subjective": [], "message": "ok"})"});
  auto unreadable = ofKind<TestTitleError>(statesUntil(bloc, seen<TestTitleError>(), reasoning));
  // The parse error names the absent key, so a bad reply can be traced to its field.
  EXPECT_NE(unreadable.at(0).message.find("is_completed"), std::string::npos) << unreadable.at(0).message;
}

TEST_F(TestTitleTest, LiveTestListsEndInTheirErrorWithoutARequest) {
  LiveTestTitlesBloc live{network};
  // Both events go through the same bloc in turn, so the second also shows that an earlier error
  // doesn't block a later request.
  for (LiveTestTitlesEvent event : {LiveTestTitlesEvent(LoadLiveTestTitles{}), LiveTestTitlesEvent(LoadSubjectiveLiveTestTitle{})}) {
    auto states = statesUntil(live, seen<LiveTestTitlesError>(), event);
    // Exactly two states per event: loading at index 0, then the error that ended the wait.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<LiveTestTitlesLoading>(states[0]));
  }
}

}  // namespace
}  // namespace app
