// The chats: the institute chat from the home shell's "Chats" page (the institute's broadcasts
// copied in, a text sent and stored, the institute told), then the sample course's group room
// from its "Groups" tab (the pinned message, a voice message played, one vote in its poll).
#include <algorithm>

#include "tests/journeys/course_journey.h"

namespace journeys {
namespace {

constexpr const char* kQuestion = "When is the next test";

using ChatJourney = CourseJourney;

TEST_F(ChatJourney, InstituteChatThenTheCourseRoom) {
  signIn();
  click(text("Chats"));
  // The broadcast for everyone arrives through the chat's own live window.
  waitFor(containing("Welcome to Brightfen!"));
  if (!findAll(containing("weekend batch")).empty()) fail("a broadcast for another course was copied in");
  shot("chat");

  click(withKey("chat-message-box"));
  type(kQuestion);
  if (!appears(text(kQuestion), 5'000)) fail("the typed text does not show in the message box");
  click(withKey("chat-send"));
  // Sent: the box is empty again and the message stands in the chat.
  if (!pollUntil([&] {
        const auto shown = findAll(text(kQuestion));
        return shown.size() == 1 && shown.front().type != "TextField";
      }))
    fail("the sent message does not show in the chat");
  shot("sent");
  EXPECT_TRUE(pollUntil([&] { return realtimeValue("/helpChats/101/chats").dump().find(kQuestion) != std::string::npos; }))
      << "the message is not in the back-end's chat";
  EXPECT_TRUE(pollUntil([&] { return !requestsTo("/api/post/sendAdminNotification").empty(); })) << "the institute was not told";

  // The course's room.
  key("Escape");
  openCourseFromHome();
  backToSubjects();
  click(text("Groups"));
  click(text("General"));
  waitFor(containing("Revision test on Sunday"));
  waitFor(text("Thank you sir"));
  shot("room");

  // The voice message plays: its counter moves on.
  const Shown play = reveal(icon("play_arrow"));
  clickOn(play);
  if (!pollUntil([&] { return !findAll(containing("00:01 / ")).empty() || !findAll(containing("00:02 / ")).empty(); }))
    fail("the voice message does not play");

  click(icon("keyboard_arrow_down"));  // a live poll opens folded
  const Shown argon = reveal(text("Argon"));
  clickOn(argon);
  waitFor(containing("61 %"));
  shot("voted");
  EXPECT_TRUE(pollUntil([&] { return !realtimeValue("/data/polls_course_room/poll_14_1/poll/userAnswers/user_101").is_null(); }))
      << "the vote is not in the back-end";
  EXPECT_EQ(realtimeValue("/data/polls_course_room/poll_14_1/poll/activePollAnswer/option1"), 8);
}

}  // namespace
}  // namespace journeys
