/*
 * Checks how a chat message becomes a bubble and how messages are sorted into days.
 * ChatBubbleSelector first picks a side from the sender, then a body from the kind of message and
 * the fields that are really filled. The later tests leave the views and call the helpers for the
 * date label, the grouping by day and the merging of new messages. Their times are built from
 * local calendar dates, since the day of a message depends on the local time zone.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "app/models/chat/chat_days.h"
#include "app/ui/chat/chat_bubble_selector.h"
#include "app/ui/chat/chat_bubbles.h"
#include "app/ui/chat/community_poll.h"
#include "tests/app/ui/chat/chat_fixture.h"

namespace app::testing {
namespace {

using engine::find::byType;
using models::ChatData;

class ChatBubblesTest : public ChatViewsTest {
 protected:
  // The default userId stands for an own id that has not been read yet.
  void showBubble(ChatData message, bool isGroupChat = false, std::optional<std::string> userId = std::nullopt) {
    show(engine::Scaffold({.body = std::make_shared<ChatBubbleSelector>(
                               ChatBubbleSelectorOptions{.message = std::move(message), .isGroupChat = isGroupChat, .userId = userId})}));
  }
  static ChatData fromMap(Json map) {
    // All messages share one fixed time, so the tables below list only the fields that matter to
    // them.
    map["postedAt"] = 1700000000000;
    return *ChatData::fromRTDB(map);
  }
};

// Shortens the table below, where each row needs two finders.
template <class V>
engine::Finder body() {
  return byType<V>();
}

// The kind table of the message record, on the institute's side and on the student's own.
TEST_F(ChatBubblesTest, EachKindHasItsBodyOnBothSides) {
  // Each row is shown twice, once as sent by the institute and once as the student's own, with the
  // bubble expected on either side.
  struct Case {
    const char* name;
    Json fields;
    engine::Finder institute, own;
  };
  // The type is matched without regard to capitals, and a blank address counts as none. A video
  // without an address falls back to its picture, and without a picture to plain text. Polls and
  // live classes have a body of their own only on the institute's side; on the student's side they
  // too fall back to picture or text.
  const std::vector<Case> cases{
      {"text", {{"userComment", "hello"}}, body<AdminChatBubble>(), body<UserChatBubble>()},
      {"nothing at all", Json::object(), body<AdminChatBubble>(), body<UserChatBubble>()},
      {"video in capitals", {{"type", "VIDEO"}, {"url", "https://v/x.mp4"}}, body<AdminVideoChatBubble>(), body<UserVideoChatBubble>()},
      {"video without address, with a picture", {{"type", "video"}, {"url", " "}, {"image", "https://i/x.png"}},
       body<AdminChatImageBubble>(), body<UserChatImageBubble>()},
      {"video without address or picture", {{"type", "video"}}, body<AdminChatBubble>(), body<UserChatBubble>()},
      {"voice", {{"type", "audio"}, {"url", "https://a/x.m4a"}}, body<AdminVoiceChatBubble>(), body<UserVoiceChatBubble>()},
      {"pdf", {{"type", "pdf"}, {"url", "https://p/x.pdf"}}, body<AdminPdfChatBubble>(), body<UserPdfChatBubble>()},
      {"image", {{"image", "https://i/x.png"}, {"userComment", "caption"}}, body<AdminChatImageBubble>(), body<UserChatImageBubble>()},
      {"poll", {{"type", "poll"}, {"question", "<p>Q?</p>"}}, body<CommunityPoll>(), body<UserChatBubble>()},
      {"poll with a picture", {{"type", "poll"}, {"image", "https://i/x.png"}}, body<CommunityPoll>(), body<UserChatImageBubble>()},
      {"live class", {{"type", "live_video"}, {"video_id", "v1"}, {"course_id", "14"}}, body<AdminLiveClassChatBubble>(),
       body<UserChatBubble>()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json institute = c.fields;
    // "-1" is the sender id of the institute. Outside a group chat any other sender, such as "42"
    // below, counts as the student.
    institute["userId"] = "-1";
    showBubble(fromMap(institute));
    EXPECT_TRUE(tester->exists(byType<AdminChatBubbleSelector>()));
    EXPECT_TRUE(tester->exists(c.institute)) << tester->dumpTree();
    Json own = c.fields;
    own["userId"] = "42";
    showBubble(fromMap(own));
    EXPECT_TRUE(tester->exists(byType<UserChatBubbleSelector>()));
    EXPECT_TRUE(tester->exists(c.own)) << tester->dumpTree();
  }
}

TEST_F(ChatBubblesTest, GroupChatsPutOtherStudentsOnTheLeftWithTheirName) {
  struct Case {
    const char* name;
    std::string sender;
    bool isGroupChat;
    std::optional<std::string> ownId;
    ChatSide side;
  };
  // In a group chat only a sender equal to the own id is on the own side. While that id is
  // unknown, everybody but the institute is placed there: "7" moves from own to institute once
  // "42" has been read.
  const std::vector<Case> cases{
      {"the institute", "-1", true, "42", ChatSide::institute},
      {"a classmate", "7", true, "42", ChatSide::institute},
      {"the student", "42", true, "42", ChatSide::own},
      {"a classmate before the own id is read", "7", true, std::nullopt, ChatSide::own},
      {"anybody but the institute in the help chat", "7", false, "42", ChatSide::own},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chatSideOf(fromMap({{"userId", c.sender}}), c.isGroupChat, c.ownId), c.side);
  }
  showBubble(fromMap({{"userId", "7"}, {"userName", "Ravi"}, {"userComment", "hi"}}), true, "42");
  EXPECT_TRUE(shows("Ravi"));
  showBubble(fromMap({{"userId", "-1"}, {"userName", "Someone"}, {"userComment", "hi"}}), true, "42");
  EXPECT_TRUE(shows("Admin ")) << "the institute whatever its name says";
  EXPECT_FALSE(shows("Someone"));
}

TEST_F(ChatBubblesTest, TextsBreakAtBrAndLinksLeaveTheFullStopOut) {
  showBubble(fromMap({{"userId", "-1"}, {"userComment", "Notes<br>https://brightfen.test/notes."}}));
  const auto& rich = static_cast<const engine::RichText&>(tester->element(byType<engine::RichText>()).view());
  EXPECT_EQ(rich.text.plainText(), "Notes\nbrightfen.test/notes.\n");
  std::vector<std::string> links;
  // Only a span that reacts to a tap counts as a link.
  for (const auto& span : rich.text.children)
    if (span.onTap) links.push_back(span.text);
  EXPECT_EQ(links, std::vector<std::string>{"brightfen.test/notes"});
}

// "Yesterday" is the day of the present moment less 86400 seconds, also just after midnight.
TEST(ChatDateSeparator, TodayYesterdayOrTheDay) {
  std::tm local{};
  // 5 March 2024, 00:10 local time: tm_year counts from 1900 and tm_mon from 0, so 2 is March.
  // With tm_isdst at -1, mktime works out summer time itself.
  local.tm_year = 2024 - 1900, local.tm_mon = 2, local.tm_mday = 5, local.tm_hour = 0, local.tm_min = 10, local.tm_isdst = -1;
  const auto now = std::chrono::system_clock::from_time_t(std::mktime(&local));
  using std::chrono::hours;
  using std::chrono::minutes;
  struct Case {
    std::chrono::system_clock::time_point day;
    std::string shown;
  };
  // Ten minutes past midnight is chosen so that small steps cross the day: 5 minutes back is 00:05
  // and still today, 20 minutes back is 23:50 on 4 March and so yesterday. A day ahead gets its
  // date, with no word of its own.
  const std::vector<Case> cases{
      {now, "Today"},
      {now - minutes(5), "Today"},
      {now - minutes(20), "Yesterday"},
      {now - hours(24), "Yesterday"},
      {now - hours(48), "03 March 2024"},
      {now + hours(24), "06 March 2024"},
  };
  for (const auto& c : cases) EXPECT_EQ(chatDateLabel(models::chatDayKey(c.day), now), c.shown) << c.shown;
}

TEST(ChatDays, DaysInDateOrderAndRepeatsRecognised) {
  std::tm local{};
  // Noon leaves room for a clock change: an hour more or less within the next three days does not
  // move a message to another date.
  local.tm_year = 2024 - 1900, local.tm_mon = 2, local.tm_mday = 30, local.tm_hour = 12, local.tm_isdst = -1;
  const std::int64_t march30 = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::from_time_t(std::mktime(&local)).time_since_epoch())
                                   .count();
  const std::int64_t day = 86'400'000;
  auto at = [](std::int64_t ms, std::string user, std::string text) {
    ChatData m;
    m.postedAt = ms, m.userId = std::move(user), m.userComment = std::move(text);
    return m;
  };
  // The latest message is given first, so the order must come from the function. Three days after
  // 30 March is 2 April; "a" and "b" are one second apart and share a day.
  const auto days = models::chatDays({at(march30 + 3 * day, "1", "c"), at(march30, "1", "a"), at(march30 + 1000, "2", "b")});
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].key, "30 March 2024") << "by date, not by the text of the key";
  EXPECT_EQ(days[1].key, "02 April 2024");
  EXPECT_EQ(days[0].messages.front().userComment, "a");

  std::vector<ChatData> shown{at(1, "1", "a")};
  // The result says whether anything was added; a message already shown adds nothing.
  EXPECT_FALSE(models::mergeUnseen(shown, {at(1, "1", "a")}));
  ChatData edited = at(1, "1", "a");
  edited.userName = "renamed";  // not part of the test of sameness
  EXPECT_FALSE(models::mergeUnseen(shown, {edited}));
  // The first message is known and the other two are equal, so one is added and the list holds
  // two. Its time 0 is earlier than 1, which puts it in front.
  EXPECT_TRUE(models::mergeUnseen(shown, {at(1, "1", "a"), at(0, "2", "older"), at(0, "2", "older")}));
  ASSERT_EQ(shown.size(), 2u) << "a repeat inside the same delivery counts once";
  EXPECT_EQ(shown.front().userComment, "older");
}

}  // namespace
}  // namespace app::testing
