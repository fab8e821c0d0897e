// The back-end is down when the program starts: the splash says so and keeps saying it; once the
// back-end is up, the student gets in without restarting the program.
#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

// A transient message would have come and gone well within this.
constexpr int kReadableForMs = 6'000;

using BackendDownJourney = JourneyFixture;

TEST_F(BackendDownJourney, TheFailureStaysReadableAndARetryGetsTheStudentIn) {
  startApp();
  waitFor(text("App initialization failed."));
  shot("failed");
  // It does not go away by itself.
  EXPECT_FALSE(pollUntil([&] { return findAll(text("App initialization failed.")).empty(); }, kReadableForMs))
      << "the message went away on its own";
  shot("still-readable");

  startDevserver();
  click(text("Retry"));
  waitFor(text("Sign Up"));
  shot("opening");
  EXPECT_TRUE(findAll(text("App initialization failed.")).empty());
}

}  // namespace
}  // namespace journeys
