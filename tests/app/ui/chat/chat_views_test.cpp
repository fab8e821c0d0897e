/*
 * Drives the help chat screen headless against the devserver's database and checks both what the
 * list shows and what is stored under the student's node in helpChats. A test writes the
 * institute's side with put, lets the screen react, waits with until, which pumps until its
 * condition holds, and reads the stored tree back with at. Messages that the first page should
 * hold must be seeded before openChat, since that call creates the tester and starts the screen.
 * The closing test needs neither screen nor database: it compares the JSON body built for the
 * admin notification.
 */
#include <gtest/gtest.h>

#include "app/screens/chat/chat_screen.h"
#include "app/ui/chat/chat_bubble_selector.h"
#include "app/ui/chat/chat_input_field.h"
#include "tests/app/ui/chat/chat_fixture.h"

namespace app::testing {
namespace {

using namespace std::chrono_literals;
using engine::find::byType;
using engine::find::text;

// Must equal the customHelpChatMessage that the fixture's SetUp puts into the flavor config;
// changing one without the other fails the welcome checks.
constexpr const char* kWelcome = "Write to us we will get back to you";

class ChatScreenTest : public ChatViewsTest {
 protected:
  // What the list holds: messages and day headings (seeded messages share one day).
  int listItems() const { return static_cast<const engine::ListView&>(tester->element(byType<engine::ListView>()).view()).itemCount(); }
  // `count` messages a minute apart, the newest an hour ago; their texts are "m<n>".
  void seedChat(int count) {
    Json chats = Json::object();
    // Counts back from the newest: with 150 messages m149 is 60 minutes old and m0 is 149 minutes
    // older still, 209 minutes before now.
    const std::int64_t first = now() - 3600'000 - (count - 1) * 60'000LL;
    for (int n = 0; n < count; ++n) {
      char key[8];
      // Zero padding keeps the keys' text order equal to the time order, so k002 sorts before
      // k010.
      std::snprintf(key, sizeof key, "k%03d", n);
      // Every third message, starting with m0, comes from the institute's id "-1"; the others
      // belong to the signed-in student 42.
      chats[key] = message(n % 3 == 0 ? "-1" : "42", "m" + std::to_string(n), first + n * 60'000LL);
    }
    put("helpChats/42/chats", chats);
  }
  // Also works on an unseeded chat, because the welcome is a bubble too. A failing ASSERT leaves
  // only this helper, not the test that called it.
  void openChat() {
    show(std::make_shared<ChatScreen>());
    ASSERT_TRUE(until([&] { return tester->exists(byType<ChatBubbleSelector>()); })) << tester->dumpTree();
  }
};

// Messages a minute apart from a few hours before the clock's midnight, so that a test's
// messages share one day wherever "now" falls.
TEST_F(ChatScreenTest, TheNewestHundredFirstThenOlderPagesOfFiftyUntilThereAreNoMore) {
  seedChat(150);
  openChat();
  // 150 messages are stored and the first page takes m50 to m149: 100 bubbles and one day heading
  // make 101 items.
  EXPECT_EQ(listItems(), 100 + 1) << "the newest 100 under their day";
  EXPECT_TRUE(shows("m149")) << "the newest at the bottom, in view";

  // The scroll's end is the oldest message shown; reaching it asks for the next older page, here
  // m0 to m49.
  tester->scrollToEnd(std::nullopt, 100ms);
  ASSERT_TRUE(until([&] { return listItems() == 150 + 1; })) << listItems();
  // The page just added moved the end further away, so a second scroll is needed before m0 is in
  // view.
  tester->scrollToEnd(std::nullopt, 100ms);
  EXPECT_TRUE(showsMessage("m0")) << "the oldest at the top";
  // The chat is whole: reaching the top again reads nothing more and adds nothing.
  tester->scrollToEnd(std::nullopt, 100ms);
  // The last page was a full fifty, so only a further, empty read can tell the screen that nothing
  // older exists. The test lets that read finish before scrolling again.
  ASSERT_TRUE(until([&] { return !tester->exists(byType<engine::CircularProgressIndicator>()); }));
  tester->scrollToEnd(std::nullopt, 100ms);
  tester->pump(1s);
  EXPECT_FALSE(tester->exists(byType<engine::CircularProgressIndicator>())) << "after an empty page nothing more is read";
  EXPECT_EQ(listItems(), 151);
  EXPECT_EQ(at("helpChats/42/chats").size(), 150u) << "nothing was written";
}

TEST_F(ChatScreenTest, AnEmptyChatShowsTheWelcomeWhichIsNeverWrittenAndStaysAtTheTop) {
  openChat();
  EXPECT_TRUE(showsMessage(kWelcome));
  EXPECT_TRUE(shows("Admin "));
  EXPECT_EQ(at("helpChats/42/userDetails"), Json({{"name", "Asha"}})) << "the chat is named after the student";

  tester->enterText(byType<engine::TextField>(), "first question");
  tester->tap(engine::find::byKey(engine::ValueKey<std::string>("chat-send")));
  ASSERT_TRUE(until([&] { return shows("first question"); }));
  EXPECT_TRUE(showsMessage(kWelcome)) << "the welcome stays while the screen lives";
  // An ASSERT, because the next line dereferences the first entry, which an empty result would not
  // have.
  ASSERT_EQ(at("helpChats/42/chats").size(), 1u) << "only the student's message is stored";
  EXPECT_EQ(at("helpChats/42/chats").begin().value()["userComment"], "first question");
}

TEST_F(ChatScreenTest, TheLiveWindowAddsOnlyWhatIsNewAndPausingHoldsItBack) {
  seedChat(3);
  openChat();
  const int before = listItems();
  // This is m2, sent by student 42. Its copy keeps the sender, text and time, so only the key
  // differs.
  const Json last = at("helpChats/42/chats/k002");

  // The same message again (a copy under another key) is recognised as shown.
  put("helpChats/42/chats/again", last);
  tester->pump(100ms);
  put("helpChats/42/chats/new", message("-1", "from the institute", now() - 1000));
  ASSERT_TRUE(until([&] { return showsMessage("from the institute"); }));
  // Three messages and their heading make 4 items before; the institute's message makes 5, where a
  // shown repeat would have made 6.
  EXPECT_EQ(listItems(), before + 1) << "the new message; the repeat not at all";

  tester->setLifecycleState(engine::AppLifecycleState::paused);
  put("helpChats/42/chats/meanwhile", message("-1", "sent while away", now()));
  // A second of pumping gives the message time to arrive, so that its absence shows the pause at
  // work and not a check made too early.
  tester->pump(1s);
  EXPECT_FALSE(showsMessage("sent while away"));
  tester->setLifecycleState(engine::AppLifecycleState::resumed);
  ASSERT_TRUE(until([&] { return showsMessage("sent while away"); }));
  EXPECT_EQ(listItems(), before + 2);
}

TEST_F(ChatScreenTest, AHelpChatTextIsStoredThenRaisesTheUnreadCount) {
  // Starts both counters above zero, so the send can be seen to raise admin from 2 to 3 and to
  // reset user from 5 to 0.
  put("helpChats/42/unread", {{"admin", 2}, {"lastMessage", "old"}, {"lastMessageTime", 1}, {"user", 5}});
  openChat();
  tester->tap(engine::find::byKey(engine::ValueKey<std::string>("chat-send")));
  tester->pump(100ms);
  EXPECT_TRUE(at("helpChats/42/chats").is_null()) << "an empty field sends nothing";

  tester->enterText(byType<engine::TextField>(), "   ");
  tester->tap(engine::find::byKey(engine::ValueKey<std::string>("chat-send")));
  // Waits on the database and not on the screen: the count is raised after the message is stored,
  // so once it reads 3 the message can be read below.
  ASSERT_TRUE(loop.runUntil([&] { return at("helpChats/42/unread")["admin"] == 3; }));
  const Json sent = at("helpChats/42/chats").begin().value();
  EXPECT_EQ(sent["userComment"], "   ") << "blanks are a message";
  EXPECT_EQ(sent["readStatus"], "0");
  EXPECT_EQ(sent["userName"], "asha42");
  const Json unread = at("helpChats/42/unread");
  EXPECT_EQ(unread["lastMessage"], "   ");
  EXPECT_EQ(unread["lastMessageTime"], sent["postedAt"]);
  EXPECT_EQ(unread["user"], 0);
  EXPECT_EQ(tester->element(byType<engine::TextField>()).view().key, engine::Key(engine::ValueKey<std::string>("chat-message-box")));
}

TEST_F(ChatScreenTest, AFailedWritePutsTheTextBackAndSaysSo) {
  // The stored student is not the one the database knows: the write is refused.
  models::SignInData other;
  other.userid = "43";
  other.name = "Other";
  // Must finish before openChat, so that the screen starts with student 43 while the database
  // session still belongs to 42.
  wait(storage::LocalRepo().setUserData(other));
  openChat();
  tester->enterText(byType<engine::TextField>(), "lost words?");
  tester->tap(engine::find::byKey(engine::ValueKey<std::string>("chat-send")));
  ASSERT_TRUE(until([&] { return shows("Your message could not be sent. Please try again."); }));
  const auto& field = static_cast<const engine::TextField&>(tester->element(byType<engine::TextField>()).view());
  ASSERT_NE(field.controller, nullptr);
  // The controller holds what the user would see in the field, so the refused text can be sent
  // again without retyping.
  EXPECT_EQ(field.controller->text(), "lost words?");
  EXPECT_TRUE(at("helpChats/43/chats").is_null());
}

TEST(AdminNotification, NamesTheInstituteChatOrTheRoomAndItsCourse) {
  models::AllCourseData course;
  course.id = models::JsonValue(Json("14"));
  course.courseSlug = models::JsonValue(Json("chemistry-notes"));
  course.courseName = models::JsonValue(Json("Chemistry Notes"));
  // The cd value becomes part of the topic, and now, in milliseconds, comes back as the text of
  // notification_id.
  const AdminNotificationValues values{.userName = "Asha", .userId = "42", .cd = "xy", .now = 1700000000123};

  const auto help = adminNotificationBody({}, "hello", values);
  ASSERT_TRUE(help);
  // Comparing the dumped text pins the order of the keys as well as their values, since Json keeps
  // keys in the order of insertion.
  EXPECT_EQ(help->dump(), Json({{"message", {{"topic", "com.mirelo.admin-xy-chat-notification"},
                                             {"data", {{"body", "hello"}, {"itemid", "42"}, {"notification_title", "Asha"},
                                                       {"title", "Asha"}, {"itemtype", "CHAT"}, {"url", ""}, {"image", ""},
                                                       {"topic_url", "/topics/com.mirelo.admin-xy-chat-notification"},
                                                       {"notification_id", "1700000000123"}}}}}}).dump());

  const auto room = adminNotificationBody({.roomId = "room_14", .isFolderCourse = true, .isGroupChat = true, .course = course}, "hi", values);
  ASSERT_TRUE(room);
  const Json& data = (*room)["message"]["data"];
  // The room topic joins cd, the course slug and the room id: xy, chemistry-notes and room_14.
  EXPECT_EQ((*room)["message"]["topic"], "com.mirelo.admin-xy-chemistry-notes-room_14");
  EXPECT_EQ(data["topic_url"], "com.mirelo.admin-xy-chemistry-notes-room_14") << "no /topics/ in a group chat";
  EXPECT_EQ(data["title"], "New Message in Chemistry Notes Group Chat");
  // A room message carries "0" here, where the help chat carries the student's id.
  EXPECT_EQ(data["itemid"], "0");
  EXPECT_EQ(data["itemtype"], "GROUP_CHAT");
  std::vector<std::string> keys;
  for (const auto& [key, value] : data.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"body", "itemid", "notification_title", "title", "itemtype", "url", "image", "topic_url",
                                            "notification_id", "roomId", "courseId", "isFolder"}));
  EXPECT_EQ(data["courseId"], "14");
  EXPECT_EQ(data["isFolder"], "1");

  // Without a course there is no slug for the topic, so the result is empty rather than a body
  // with a broken topic.
  EXPECT_FALSE(adminNotificationBody({.roomId = "room_14", .isGroupChat = true}, "hi", values)) << "a room opened without its course";
}

}  // namespace
}  // namespace app::testing
