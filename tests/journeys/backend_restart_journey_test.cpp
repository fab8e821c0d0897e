// The demo's back-end is restarted under a signed-in student: it keeps its data, so the student
// stays signed in and on the home screen.
#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

// The one-device watch and the event streams have reconnected and looked again well within this.
constexpr int kSignedInForMs = 10'000;

using BackendRestartJourney = JourneyFixture;

TEST_F(BackendRestartJourney, TheStudentStaysSignedInOnHome) {
  keepBackendData();
  signIn();
  shot("home");

  stopDevserver();
  startDevserver();
  EXPECT_FALSE(pollUntil([&] { return findAll(ofType("Home")).empty(); }, kSignedInForMs)) << "the student left home";
  shot("after-restart");
  EXPECT_FALSE(findAll(ofType("Home")).empty());
  EXPECT_TRUE(findAll(text("Your account has been logged into another device")).empty());
  EXPECT_TRUE(findAll(text("Login")).empty()) << "not on the opening screen";
}

}  // namespace
}  // namespace journeys
