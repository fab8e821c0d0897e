// A live class: a chat message typed and sent appears on screen and in the back-end's realtime
// tree; a vote in the poll counts. (This edition's live class has no raised hand: its control
// shows nothing.)
#include <algorithm>

#include "tests/journeys/course_journey.h"

namespace journeys {
namespace {

constexpr const char* kLiveClass = "Chemical Bonding: live now";
constexpr const char* kMessage = "Is the mole a unit of amount";

using LiveClassJourney = CourseJourney;

TEST_F(LiveClassJourney, ChatAndVote) {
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
  // The sheet's field takes the keyboard a moment after it rises (its caret shows); a student types then.
  const bool ready = pollUntil([&] {
    const auto fields = findAll(ofType("TextField"));
    return std::any_of(fields.begin(), fields.end(), [&](const Shown& f) { return f.keyboard && f.screen != field.screen; });
  }, 5'000);
  if (!ready) fail("the typing sheet's field never took the keyboard");
  type(kMessage);
  if (!appears(text(kMessage), 5'000)) fail("the typed message does not show in the chat field (the keyboard went elsewhere)");
  shot("typed");
  // The sheet's Send (the panel's own, under the sheet's shade, does nothing).
  const auto sends = findAll(text("Send"));
  const auto send = std::find_if(sends.begin(), sends.end(), [](const Shown& s) { return s.reachable; });
  if (send == sends.end()) fail("the typing sheet has no Send to click");
  clickOn(*send);
  if (!pollUntil([&] { return findAll(text("Send")).size() == 1; })) fail("the typing sheet stayed after Send");
  waitFor(text(kMessage));
  shot("sent");
  EXPECT_TRUE(pollUntil([&] { return realtimeValue("/youtubedata").dump().find(kMessage) != std::string::npos; }))
      << "the message is not in the back-end's chat";

  // The poll shows over the video in full screen (the page's tap shows its button): a vote for
  // an answer counts in the back-end.
  click(withKey("live-page-tap"));
  click(icon("Full screen"));
  const auto option = appears(text("four times"), kLimitMs);
  if (!option) fail("no poll is shown");
  if (!option->reachable) fail("the poll's answer is drawn under something that takes its click");
  const json before = realtimeValue("/data");
  clickOn(*option);
  EXPECT_TRUE(pollUntil([&] { return realtimeValue("/data") != before; })) << "the vote did not reach the back-end";
  shot("voted");
}

}  // namespace
}  // namespace journeys
