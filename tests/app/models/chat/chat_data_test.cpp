/*
 * Checks how chat messages are read from stored JSON maps, sorted into kinds, compared and
 * printed. The reading cases go through fromRTDB, which has three outcomes: a filled message, an
 * empty optional when postedAt is absent, or a JsonReadError when a value has the wrong type. The
 * comparison and text cases build ChatData directly, so they don't depend on the reading. The
 * admin message case relies on shared state, the FlavorConfig, and resets it before and after use.
 */
#include "app/models/chat/chat_data.h"

#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/models/json.h"

namespace app::models {
namespace {

TEST(ChatDataTest, ReadsEveryKeyOfTheStoredMap) {
  auto chat = ChatData::fromRTDB(Json::parse(R"({"userId":"7","userName":"asha","userComment":"hi",
      "postedAt":1700000000000,"topics":["a","b"],"video_id":"v1","course_id":"c1","yt_flag":true,
      "folder_wise_course":false,"pollId":"p","pollStatus":"1","question":"<b>q</b>","userTime":"03:07 PM"})"));
  ASSERT_TRUE(chat);
  // This value is beyond the 32-bit range, so postedAt has to stay a 64-bit field.
  EXPECT_EQ(chat->postedAt, 1700000000000);
  EXPECT_EQ(chat->videoId, "v1");
  EXPECT_EQ(chat->courseId, "c1");
  EXPECT_EQ(chat->ytFlag, true);
  EXPECT_EQ(chat->folderWiseCourse, false);
  EXPECT_EQ(chat->topics, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(chat->isForEveryone());
}

TEST(ChatDataTest, MapWithoutPostedAtIsLeftOutOfTheList) {
  std::vector<std::optional<ChatData>> read;
  for (const char* text : {R"({"userComment":"lost"})", R"({"postedAt":5})", R"({"postedAt":6,"userComment":"x"})"})
    read.push_back(ChatData::fromRTDB(Json::parse(text)));
  // The first map has no postedAt and reads as an empty optional, which validOnly drops, so the
  // message stamped 5 moves up to index 0.
  auto list = validOnly(read);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].postedAt, 5);
  EXPECT_FALSE(list[0].userId);  // a bare postedAt is a text message with no sender
  EXPECT_EQ(list[0].kind(), ChatMessageKind::text);
}

TEST(ChatDataTest, WrongTypesFailTheReading) {
  for (const char* text : {R"({"postedAt":"12"})", R"({"postedAt":1,"userId":7})", R"({"postedAt":1,"yt_flag":"true"})",
                           R"({"postedAt":1,"topics":"a"})", R"({"postedAt":1,"topics":[1]})"})
    EXPECT_THROW(ChatData::fromRTDB(Json::parse(text)), JsonReadError) << text;
}

TEST(ChatDataTest, KindsAreTestedInOrder) {
  struct Case {
    const char* map;
    ChatMessageKind kind;
  };
  // The rows pin precedence as well as names: a poll wins over its image, and a video whose url is
  // only spaces falls through to its image. A pdf without a url has nothing left to fall back on
  // and becomes text.
  for (const Case& c : std::vector<Case>{
           {R"({"type":"POLL","image":"i"})", ChatMessageKind::poll},
           {R"({"type":"live_video"})", ChatMessageKind::liveClass},
           {R"({"type":"VIDEO","url":"u"})", ChatMessageKind::video},
           {R"({"type":"video","url":"  ","image":"i"})", ChatMessageKind::image},
           {R"({"type":"audio","url":"u"})", ChatMessageKind::voice},
           {R"({"type":"pdf","url":"u"})", ChatMessageKind::pdf},
           {R"({"type":"pdf"})", ChatMessageKind::text},
           {R"({"image":"i"})", ChatMessageKind::image},
       }) {
    Json map = Json::parse(c.map);
    // Without postedAt the reading would return an empty optional, and the dereference below would
    // be undefined.
    map["postedAt"] = 1;
    EXPECT_EQ(ChatData::fromRTDB(map)->kind(), c.kind) << c.map;
  }
}

TEST(ChatDataTest, SameMessageIgnoresFieldsOtherThanTimeSenderAndText) {
  ChatData a{.userId = "-1", .userName = "Someone", .userComment = "x", .postedAt = 9};
  ChatData b = a;
  b.userName = "Admin";
  b.image = "i";
  EXPECT_TRUE(a.isSameMessage(b));
  EXPECT_NE(a, b);
  // The sender id "-1" makes this an admin message, although the name is "Someone".
  EXPECT_TRUE(a.isAdmin());
  b.userComment = "y";
  EXPECT_FALSE(a.isSameMessage(b));
}

TEST(ChatDataTest, EqualityLeavesOutTheLiveClassFields) {
  ChatData a{.userId = "1", .postedAt = 9, .videoId = "v"};
  ChatData b{.userId = "1", .postedAt = 9, .ytFlag = true};
  EXPECT_EQ(a, b);
  // An empty topic list differs from an unset one for equality, yet still counts as addressed to
  // everyone.
  b.topics = std::vector<std::string>{};
  EXPECT_NE(a, b);
  EXPECT_TRUE(b.isForEveryone());
}

TEST(ChatDataTest, AdminMessageCarriesTheEditionWelcome) {
  FlavorConfig::resetForTesting();
  FlavorConfig values;
  values.customHelpChatMessage = "Welcome!";
  FlavorConfig::create(values);
  ChatData welcome = ChatData::adminMessage(42);
  // The configuration is cleared before the checks, so the message has to hold the welcome text
  // itself.
  FlavorConfig::resetForTesting();
  EXPECT_EQ(welcome.userComment, "Welcome!");
  EXPECT_EQ(welcome.userName, "Admin");
  EXPECT_EQ(welcome.readStatus, "0");
  EXPECT_EQ(welcome.postedAt, 42);
  EXPECT_TRUE(welcome.isAdmin());
  EXPECT_FALSE(welcome.image);
}

TEST(ChatDataTest, TextFormListsFieldsInOrder) {
  ChatData chat{.userId = "1", .postedAt = 3, .topics = std::vector<std::string>{"a"}};
  const std::string text = chat.toString();
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(text.rfind("ChatData(userId: 1, userName: null, ", 0), 0u);
  EXPECT_NE(text.find(", postedAt: 3, topics: [a], videoId: null,"), std::string::npos);
  EXPECT_EQ(text.back(), ')');
}

}  // namespace
}  // namespace app::models
