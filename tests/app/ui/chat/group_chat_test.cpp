/*
 * Exercises the course group chats and the community poll against the devserver's database, from
 * the room list and the open room to a notification's entry point and a cast vote. Each screen
 * test seeds nodes with put, shows one view, waits with until and then compares the widgets or the
 * stored tree. Ordinary courses live under data/CourseRoom and folder courses under
 * folderCourseRoom, so the flag given to a view must match the seeded path. The poll tests build
 * on the same fixture and so act as student 42; the share texts are checked without a view.
 */
#include <gtest/gtest.h>

#include "app/models/live/poll_data.h"
#include "app/screens/group_chat/group_chat_by_id_screen.h"
#include "app/screens/group_chat/group_chat_rooms.h"
#include "app/screens/group_chat/group_chat_screen.h"
#include "app/ui/chat/chat_bubble_selector.h"
#include "app/ui/chat/chat_input_field.h"
#include "app/ui/chat/community_poll.h"
#include "app/ui/state_views.h"
#include "tests/app/ui/chat/chat_fixture.h"

namespace app::testing {
namespace {

using namespace std::chrono_literals;
using engine::find::byType;
using engine::find::text;

class GroupChatTest : public ChatViewsTest {
 protected:
  static models::AllCourseData course(std::string id) {
    models::AllCourseData c;
    c.id = models::JsonValue(Json(std::move(id)));
    return c;
  }
  // Empty when no NoData view is on screen, which keeps that case apart from a view with an empty
  // message. Callers can compare the result directly with a string.
  std::optional<std::string> noDataMessage() const {
    if (!tester->exists(byType<NoData>())) return std::nullopt;
    return static_cast<const NoData&>(tester->element(byType<NoData>()).view()).message;
  }
  static Json room(std::string id, std::string name, bool adminOnly = false) {
    return {{"room_id", id}, {"room_name", name}, {"only_admin_can_message", adminOnly}, {"created_at", 1700000000000}};
  }
  // Goes through show, which replaces the tester, so one test can open the same room twice with
  // different rights. A model without an id opens with an empty one.
  void openRoom(models::GroupChatRoomModel room) {
    show(std::make_shared<GroupChatScreen>(GroupChatScreenOptions{.roomId = room.roomId.value_or(""), .room = room, .title = "Room"}));
  }
};

TEST_F(GroupChatTest, AStudentWithoutRoomsGetsTheGeneralRoomWrittenForTheCourse) {
  // Nothing is seeded: the view itself must write the general room, whose id is built from the
  // course, so course 7 gets room_7.
  show(std::make_shared<GroupChatRooms>(course("7"), false));
  ASSERT_TRUE(until([&] { return shows("General"); })) << tester->dumpTree();
  const Json general = at("data/CourseRoom/7/room_7");
  std::vector<std::string> keys;
  for (const auto& [key, value] : general.items()) keys.push_back(key);
  // The keys come back from the database in alphabetical order. Only the presence of created_at is
  // checked, not its value.
  EXPECT_EQ(keys, (std::vector<std::string>{"created_at", "only_admin_can_message", "room_id", "room_name"})) << general.dump();
  EXPECT_EQ(general["room_id"], "room_7");
  EXPECT_EQ(general["only_admin_can_message"], false);
}

TEST_F(GroupChatTest, RoomListsSkipBlankEntriesAndMissingRoomsLeaveNoActiveRooms) {
  // The student's own list sits under user, then course, then student. The blank entry is skipped
  // and room_gone has no node of its own, so no room is left to show.
  put("data/CourseRoom/user/7/42", {"  ", "room_gone"});
  show(std::make_shared<GroupChatRooms>(course("7"), false));
  ASSERT_TRUE(until([&] { return noDataMessage().has_value(); })) << tester->dumpTree();
  EXPECT_EQ(noDataMessage(), "No Active Rooms");

  put("folderCourseRoom/7/room_7", room("room_7", "General"));
  put("folderCourseRoom/7/room_n", room("room_n", "Notices", true));
  // The list names only room_n, yet General must appear as well; the blank entry must not add a
  // third card.
  put("folderCourseRoom/user/7/42", {"room_n", " "});
  show(std::make_shared<GroupChatRooms>(course("7"), true));
  ASSERT_TRUE(until([&] { return shows("Notices"); }));
  EXPECT_TRUE(shows("General"));
  EXPECT_EQ(tester->count(byType<GroupChatRoomCard>()), 2u);
}

TEST_F(GroupChatTest, AnAdminOnlyRoomHasNoInputRowAndLiveMessagesFollowTheNewest) {
  put("data/CourseRoomChat/room_n/a", message("-1", "read only", now() - 5000));
  openRoom(models::GroupChatRoomModel::fromRTDB(room("room_n", "Notices", true)));
  // Waiting for the message first gives the next check its meaning, since a screen still loading
  // would have no input row either.
  ASSERT_TRUE(until([&] { return showsMessage("read only"); }));
  EXPECT_FALSE(tester->exists(byType<ChatInputField>()));

  // The same room and message with only the flag turned off, so the input row can depend on
  // nothing else.
  openRoom(models::GroupChatRoomModel::fromRTDB(room("room_n", "Notices", false)));
  ASSERT_TRUE(until([&] { return showsMessage("read only"); }));
  EXPECT_TRUE(tester->exists(byType<ChatInputField>()));
  // Written after the first page is on screen, so it can only arrive through the live listener.
  put("data/CourseRoomChat/room_n/b", message("7", "a classmate writes", now()));
  ASSERT_TRUE(until([&] { return showsMessage("a classmate writes"); }));
  EXPECT_TRUE(shows("Someone")) << "another student's name over the message";
  EXPECT_EQ(tester->count(byType<ChatBubbleSelector>()), 2u);
}

TEST_F(GroupChatTest, ThePinnedMessageShowsItsTimeWhetherStoredAsNumberOrText) {
  std::tm local{};
  // The time is built from local fields, with months counted from 0 and the daylight rule left to
  // mktime, so 15:07 reads as 03:07 PM in whatever zone the test runs.
  local.tm_year = 2024 - 1900, local.tm_mon = 2, local.tm_mday = 5, local.tm_hour = 15, local.tm_min = 7, local.tm_isdst = -1;
  const std::int64_t ms = std::int64_t(std::mktime(&local)) * 1000;
  // The same moment once as a JSON number and once as its decimal text; both must format alike.
  for (const Json& stored : {Json(ms), Json(std::to_string(ms))}) {
    SCOPED_TRACE(stored.dump());
    put("data/CourseRoomChat/pinnedMessages/room_p", {{"p", {{"postedAt", stored}, {"userComment", "Test on Sunday"}, {"userId", "-1"}}}});
    openRoom(models::GroupChatRoomModel::fromRTDB(room("room_p", "General")));
    ASSERT_TRUE(until([&] { return shows("Test on Sunday"); }));
    EXPECT_TRUE(shows("03:07 PM"));
    EXPECT_TRUE(shows("Admin "));
  }
}

TEST_F(GroupChatTest, ANotificationOpensItsRoomOrSaysNoData) {
  put("data/CourseRoom/7/room_7", room("room_7", "General"));
  struct Case {
    const char* name;
    std::string roomId, courseId;
    bool opens;
  };
  // Only the first pair names a room seeded for its course. The last two carry characters that
  // would change or break a database path, and they must end in the no-data view like an unknown
  // room.
  const std::vector<Case> cases{
      {"the student's room", "room_7", "7", true},
      {"a room the student is not in", "room_other", "7", false},
      {"a room id with a path in it", "room_7/../x", "7", false},
      {"a course id with a query character", "room_7", "7#", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    show(std::make_shared<GroupChatByIdScreen>(false, c.roomId, c.courseId));
    // Waits for either outcome, so a wrong one fails at the comparison below instead of running
    // into the timeout.
    ASSERT_TRUE(until([&] { return tester->exists(byType<GroupChatScreen>()) || noDataMessage().has_value(); })) << tester->dumpTree();
    EXPECT_EQ(tester->exists(byType<GroupChatScreen>()), c.opens);
    if (!c.opens) EXPECT_EQ(noDataMessage(), "No data");
  }
}

TEST(CommunityPollShares, WholePercentsCut) {
  struct Case {
    std::vector<std::int64_t> votes;
    std::vector<std::string> shown;
  };
  // Shares are cut, not rounded: of 12 votes, 7 give 58.3 and show 58, and 2 give 16.7 and show
  // 16, so a row may add up to 99. No votes at all give 0 instead of a division by zero, and an
  // option beyond the end of votes counts as 0.
  const std::vector<Case> cases{
      {{1, 1, 1}, {"33 %", "33 %", "33 %"}},
      {{3, 7, 2}, {"25 %", "58 %", "16 %"}},
      {{0, 0, 0}, {"0 %", "0 %", "0 %"}},
      {{2}, {"100 %", "0 %", "0 %"}},
  };
  for (const auto& c : cases) {
    models::PollData poll;
    poll.totalOptions = 3;
    poll.votes = c.votes;
    for (auto v : c.votes) poll.totalVotes += v;
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(pollShareText(poll, i));
    EXPECT_EQ(shown, c.shown);
  }
}

class CommunityPollTest : public GroupChatTest {
 protected:
  // The answer index counts from 0, so 1 means Argon. The counts are passed in separately because
  // they sit beside the poll's data, where a vote changes them.
  void seedPoll(Json counts) {
    put("data/polls_course_room/p1/poll",
        {{"activePoll", {{"activePollData", {{"question", "Noble gas?"}, {"options", {"Nitrogen", "Argon", "Oxygen"}}, {"totalOptions", 3},
                                             {"answer", {1}}, {"pollStatus", "0"}, {"pollId", "p1"}}}}},
         {"activePollAnswer", std::move(counts)}});
  }
  void showPoll(bool live = true) {
    show(engine::Scaffold({.body = std::make_shared<ActiveCommunityPoll>("p1", live)}));
    ASSERT_TRUE(until([&] { return shows("Argon"); })) << tester->dumpTree();
  }
};

TEST_F(CommunityPollTest, TwoQuickTapsCastOneVoteAndTheSharesShowAfterIt) {
  // A count missing under an existing count node counts from 0, at its own option.
  seedPoll({{"option0", 1}, {"option2", 1}});
  showPoll();
  // With one vote each on options 0 and 2, a share shown too early would read 50 %.
  EXPECT_FALSE(showsMessage("50 %")) << "no share before the vote";
  tester->tap(text("Argon"));
  // Follows the first tap without waiting for its write, so the view must already refuse a second
  // choice while the first is on its way.
  tester->tap(text("Oxygen"));
  // Waits for the share on screen and the stored answer together, because seeing one does not
  // prove that the other is done.
  ASSERT_TRUE(until([&] { return shows("33 %") && !at("data/polls_course_room/p1/poll/userAnswers").is_null(); }));
  // Option 1 had no count and now has 1, so three votes in all give each option 33 %.
  EXPECT_EQ(at("data/polls_course_room/p1/poll/activePollAnswer"), Json({{"option0", 1}, {"option1", 1}, {"option2", 1}}));
  EXPECT_EQ(at("data/polls_course_room/p1/poll/userAnswers"),
            Json({{"user_42", {{"is_correct", true}, {"name", "Asha"}, {"selectedOptionAnswers", {1}}, {"source", "iOS"}}}}));
  EXPECT_EQ(tester->count(text("33 %")), 3u);
  tester->tap(text("Nitrogen"));
  tester->pump(1s);
  EXPECT_EQ(at("data/polls_course_room/p1/poll/activePollAnswer")["option0"], 1) << "one vote per student";
}

TEST_F(CommunityPollTest, ARefusedVoteIsTakenBackAndSaysWhy) {
  seedPoll({{"option0", 0}, {"option1", 0}, {"option2", 0}});
  const bool live = false;  // counts read once
  // The stored student is not the one the database knows: the answer is refused.
  models::SignInData other;
  other.userid = "43";
  other.name = "Other";
  wait(storage::LocalRepo().setUserData(other));
  showPoll(live);
  tester->tap(text("Argon"));
  ASSERT_TRUE(until([&] { return tester->exists(byType<engine::SnackBar>()); })) << tester->dumpTree();
  tester->pump(100ms);
  // The seeded counts are all 0, so a poll that still took the student as having voted would show
  // 0 % beside its options.
  EXPECT_FALSE(showsMessage("0 %")) << "no longer counted as voted";
  EXPECT_TRUE(at("data/polls_course_room/p1/poll/userAnswers").is_null());
}

}  // namespace
}  // namespace app::testing
