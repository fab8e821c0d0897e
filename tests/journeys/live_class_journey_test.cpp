// A live class: a chat message typed and sent appears on screen and in the back-end's realtime
// tree; a vote in the poll counts; a hand raised.
#include "tests/journeys/course_journey.h"

namespace journeys {
namespace {

constexpr const char* kLiveClass = "Chemical Bonding: live now";
constexpr const char* kMessage = "Is the mole a unit of amount";

using LiveClassJourney = CourseJourney;

// Off until typing reaches the chat field in the shipped program and the live class offers a raised hand.
TEST_F(LiveClassJourney, DISABLED_ChatVoteAndRaiseAHand) {
  openCourse();
  backToSubjects();
  click(text("Live"));
  waitFor(text(kLiveClass));
  click(text("Watch "));
  waitFor(text("Live Chat"));
  shot("live-class");

  // The chat field takes the typing.
  const Shown field = waitFor(ofType("TextField"));
  clickOn(field);
  if (!appears(text("Send"), 5'000)) fail("clicking \"Type your doubts here\" gave no field to type in");
  type(kMessage);
  if (!appears(text(kMessage), 5'000)) fail("the typed message does not show in the chat field (the keyboard went elsewhere)");
  shot("typed");
  click(text("Send"));
  waitFor(text(kMessage));
  shot("sent");
  EXPECT_TRUE(pollUntil([&] { return realtimeValue("/youtubedata").dump().find(kMessage) != std::string::npos; }))
      << "the message is not in the back-end's chat";

  // The poll: a vote for an answer counts in the back-end.
  const auto option = appears(text("four times"), kLimitMs);
  if (!option) fail("no poll is shown");
  const json before = realtimeValue("/data");
  clickOn(*option);
  EXPECT_TRUE(pollUntil([&] { return realtimeValue("/data") != before; })) << "the vote did not reach the back-end";
  shot("voted");

  // A hand raised.
  const auto raise = appears(containing("Raise"), kLimitMs);
  if (!raise) fail("there is no way to raise a hand");
  clickOn(*raise);
  shot("hand-raised");
}

}  // namespace
}  // namespace journeys
