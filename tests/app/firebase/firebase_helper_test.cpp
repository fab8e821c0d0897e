#include "app/firebase/firebase_helper.h"

#include "app/config/flavor_config.h"
#include "tests/platform/firebase/database/database_fixture.h"

namespace app {
namespace {

using platform::firebase::DatabaseEvent;
using platform::firebase::testing::Json;

// A student ("42") signed in to the devserver, with the flavor pointing at it.
class FirebaseHelperTest : public platform::firebase::testing::DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    seed = &admin();
    signedIn("42");
    FlavorConfig::resetForTesting();
    FlavorConfig values;
    values.alias = "42";
    values.firebaseUrl = server->rootUrl() + "rtdb/";
    FlavorConfig::create(std::move(values));
  }
  void TearDown() override {
    FlavorConfig::resetForTesting();
    DatabaseFixture::TearDown();
  }

  void seedChat(const std::string& path, int count) {
    Json children = Json::object();
    for (int i = 1; i <= count; ++i)
      children["m" + std::to_string(1000 + i)] = {{"userComment", "c" + std::to_string(i)}, {"postedAt", i}, {"userId", "42"}};
    wait(seed->ref(path).set(children));
  }

  DatabaseEvent firstEvent(engine::Stream<DatabaseEvent> stream) {
    std::optional<DatabaseEvent> event;
    auto subscription = stream.listen([&](DatabaseEvent e) { if (!event) event = std::move(e); });
    EXPECT_TRUE(loop.runUntil([&] { return event.has_value(); }));
    return *event;
  }

  platform::firebase::FirebaseDatabase* seed = nullptr;
};

TEST_F(FirebaseHelperTest, HelpChatPagesNewestHundredThenTheFiftyBefore) {
  seedChat("helpChats/42/chats", 150);
  FirebaseHelper helper;
  auto newest = FirebaseHelper::chatMessages(firstEvent(helper.chatStream("42")).snapshot);
  ASSERT_EQ(newest.size(), 100u);
  EXPECT_EQ(newest.front().postedAt, 51);
  EXPECT_EQ(newest.back().postedAt, 150);
  auto older = FirebaseHelper::chatMessages(firstEvent(helper.chatStream("42", newest.front().postedAt)).snapshot);
  ASSERT_EQ(older.size(), 50u);
  EXPECT_EQ(older.front().postedAt, 1);
  EXPECT_EQ(older.back().postedAt, 50);
}

TEST_F(FirebaseHelperTest, GroupChatPagesAreStrictlyOlderAndLiveIsStrictlyNewer) {
  seedChat("data/CourseRoomChat/room_7", 30);
  FirebaseHelper helper;
  auto page = wait(helper.fetchGroupChatMessages(false, "room_7", 11));
  ASSERT_EQ(page.size(), 10u);
  EXPECT_EQ(page.back().postedAt, 10);
  EXPECT_EQ(wait(helper.fetchGroupChatMessages(false, "room_7")).front().postedAt, 11);
  EXPECT_TRUE(wait(helper.fetchGroupChatMessages(true, "room_7")).empty());
  auto live = FirebaseHelper::chatMessages(firstEvent(helper.groupChatRealTimeMessagesStream(false, "room_7", 28)).snapshot);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live.front().postedAt, 29);
}

TEST_F(FirebaseHelperTest, GeneralRoomIsCreatedOnceAndStored) {
  FirebaseHelper helper;
  auto rooms = wait(helper.setGeneralRoom("7", true));
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].roomId, "room_7");
  EXPECT_EQ(rooms[0].roomName, "General");
  ASSERT_TRUE(loop.runUntil([&] { return wait(seed->ref("folderCourseRoom/7/room_7").get()).exists(); }));
  EXPECT_EQ(wait(helper.setGeneralRoom("7", true)), rooms);
}

TEST_F(FirebaseHelperTest, ConcurrentUnreadUpdatesLoseNoCount) {
  FirebaseHelper helper;
  std::vector<engine::Future<void>> writes;
  for (int i = 0; i < 20; ++i) writes.push_back(helper.updateUnreadNode("t" + std::to_string(i), i, "42"));
  for (auto& write : writes) wait(std::move(write));
  auto unread = wait(seed->ref("helpChats/42/unread").get()).value();
  EXPECT_EQ(unread["admin"], 20);
  EXPECT_EQ(unread["user"], 0);
}

TEST_F(FirebaseHelperTest, BroadcastsNewestFirstAndTheSyncMark) {
  wait(seed->ref("data/broadcast").set(Json{{"a", {{"postedAt", 5}, {"userComment", "x"}}},
                                             {"b", {{"postedAt", 9}}},
                                             {"c", {{"userComment", "no time"}}},
                                             {"d", "not a map"}}));
  FirebaseHelper helper;
  auto broadcasts = wait(helper.getBroadcastMessages());
  ASSERT_EQ(broadcasts.size(), 2u);
  EXPECT_EQ(broadcasts[0].postedAt, 9);
  EXPECT_FALSE(wait(helper.getLastSyncedBroadcastTimestamp("42")));
  wait(helper.updateLastSyncedBroadcastTimestamp("42", 9));
  EXPECT_EQ(wait(helper.getLastSyncedBroadcastTimestamp("42")), 9);
}

}  // namespace
}  // namespace app
