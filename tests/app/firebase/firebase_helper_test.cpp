/*
 * Runs the Firebase helper against a devserver database and checks what it stores and reads for
 * help chats, course rooms, comments and replies, the guest login and the messaging token. Most
 * tests seed nodes through the admin client, call the helper as student 42 and then read the raw
 * nodes back. Several start many writes at once or write under another student's id, so they
 * depend on the database's transactions and rules as well as on the helper.
 */
#include "app/firebase/firebase_helper.h"

#include <set>

#include "app/firebase/chat_file_upload.h"
#include "platform/firebase/messaging/firebase_messaging.h"
#include "platform/package_info/fake_package_info.h"
#include "tests/app/firebase/firebase_fixture.h"

namespace app {
namespace {

using testing::FirebaseTest;
using testing::Json;

class FirebaseHelperTest : public FirebaseTest {
 protected:
  void seedChat(const std::string& path, int count) {
    // The offset of 1000 keeps the keys equally long, so their string order matches the posting
    // order: m1002 comes before m1010, whereas m2 would come after m10.
    Json children = Json::object();
    for (int i = 1; i <= count; ++i)
      children["m" + std::to_string(1000 + i)] = {{"userComment", "c" + std::to_string(i)}, {"postedAt", i}, {"userId", "42"}};
    put(path, children);
  }

  // The one child of a node written under a push key.
  Json onlyChild(const std::string& path) {
    const Json node = at(path);
    // A second child would mean a message was written twice. The dump shows what was found.
    EXPECT_EQ(node.size(), 1u) << node.dump();
    return node.empty() ? Json() : node.begin().value();
  }
};

TEST_F(FirebaseHelperTest, HelpChatPagesNewestHundredThenTheFiftyBefore) {
  seedChat("helpChats/42/chats", 150);
  FirebaseHelper helper;
  auto newest = FirebaseHelper::chatMessages(firstEvent(helper.chatStream("42")).snapshot);
  ASSERT_EQ(newest.size(), 100u);
  EXPECT_EQ(newest.front().postedAt, 51);
  EXPECT_EQ(newest.back().postedAt, 150);
  // The oldest message already loaded serves as the cursor and is itself excluded: passing 51
  // returns 1 to 50, so no message appears on both pages.
  auto older = FirebaseHelper::chatMessages(firstEvent(helper.chatStream("42", newest.front().postedAt)).snapshot);
  ASSERT_EQ(older.size(), 50u);
  EXPECT_EQ(older.front().postedAt, 1);
  EXPECT_EQ(older.back().postedAt, 50);
}

TEST_F(FirebaseHelperTest, GroupChatPagesAreStrictlyOlderAndLiveIsStrictlyNewer) {
  seedChat("data/CourseRoomChat/room_7", 30);
  FirebaseHelper helper;
  // The cursor 11 is exclusive, which leaves messages 1 to 10. Without a cursor the page is the
  // newest twenty of the thirty, so it starts at 11.
  auto page = wait(helper.fetchGroupChatMessages(false, "room_7", 11));
  ASSERT_EQ(page.size(), 10u);
  EXPECT_EQ(page.back().postedAt, 10);
  EXPECT_EQ(wait(helper.fetchGroupChatMessages(false, "room_7")).front().postedAt, 11);
  // The flag selects a different node for the room's messages. The seed lies under
  // data/CourseRoomChat, so the same room id finds nothing here.
  EXPECT_TRUE(wait(helper.fetchGroupChatMessages(true, "room_7")).empty());
  // The live stream starts strictly after the given time, so 28 yields 29 and 30. Passing the
  // newest loaded time therefore does not repeat that message.
  auto live = FirebaseHelper::chatMessages(firstEvent(helper.groupChatRealTimeMessagesStream(false, "room_7", 28)).snapshot);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live.front().postedAt, 29);
}

TEST_F(FirebaseHelperTest, RoomsListTheGeneralRoomFirstAndSkipBlankOrMissingOnes) {
  // The student's list names one real room, a blank and a room that has no entry in the course.
  // The general room, room_7, is not in the list, yet it comes first in the result.
  put("data/CourseRoom/user/7/42", Json::array({"room_a", " ", "room_gone"}));
  put("data/CourseRoom/7", {{"room_7", {{"room_id", "room_7"}, {"room_name", "General"}}},
                             {"room_a", {{"room_id", "room_a"}, {"room_name", "Doubts"}}}});
  auto rooms = wait(FirebaseHelper().getChatRooms("7", false));
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].roomId, "room_7");
  EXPECT_EQ(rooms[1].roomName, "Doubts");
}

TEST_F(FirebaseHelperTest, GeneralRoomIsCreatedOnceAndStored) {
  FirebaseHelper helper;
  auto rooms = wait(helper.getChatRooms("7", true));
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].roomId, "room_7");
  EXPECT_EQ(rooms[0].roomName, "General");
  // The rooms may be returned before the write has reached the database, so the loop polls for the
  // stored node.
  ASSERT_TRUE(loop.runUntil([&] { return !at("folderCourseRoom/7/room_7").is_null(); }));
  // Asking again when the room already exists gives the same list.
  EXPECT_EQ(wait(helper.setGeneralRoom("7", true)), rooms);
}

TEST_F(FirebaseHelperTest, HelpChatTextsAreStoredAndRaiseTheUnreadCount) {
  FirebaseHelper helper;
  wait(helper.onSendButtonPressed("first", false, false, ""));
  wait(helper.onSendButtonPressed("second", false, false, ""));
  const Json chats = at("helpChats/42/chats");
  ASSERT_EQ(chats.size(), 2u);
  // Push keys sort in the order they were created, so the first child is the first text sent.
  const Json& first = chats.begin().value();
  EXPECT_EQ(first["userComment"], "first");
  EXPECT_EQ(first["readStatus"], "0");
  EXPECT_EQ(first["userFlag"], "0");
  EXPECT_EQ(first["userId"], "42");
  // This is the stored username, not the display name "Asha".
  EXPECT_EQ(first["userName"], "asha42");
  EXPECT_TRUE(first["postedAt"].is_number_integer());
  EXPECT_TRUE(first["userTime"].is_string());
  EXPECT_FALSE(first.contains("image"));
  const Json unread = at("helpChats/42/unread");
  // Each text adds one to the admin's count, while lastMessage holds only the latest text.
  EXPECT_EQ(unread["admin"], 2);
  EXPECT_EQ(unread["lastMessage"], "second");
}

TEST_F(FirebaseHelperTest, RoomTextsCarryNoReadStatusAndLeaveTheUnreadNode) {
  wait(FirebaseHelper().onSendButtonPressed("hello room", true, true, "room_7"));
  const Json message = onlyChild("folderCourseRoomChat/room_7");
  EXPECT_EQ(message["userComment"], "hello room");
  EXPECT_FALSE(message.contains("readStatus"));
  EXPECT_TRUE(at("helpChats/42/unread").is_null());
}

TEST_F(FirebaseHelperTest, ConcurrentUnreadUpdatesLoseNoCount) {
  FirebaseHelper helper;
  std::vector<engine::Future<void>> writes;
  // All twenty updates start before any is waited for. If each one read the count and then wrote
  // it back without a transaction, two could read the same number and one increment would be lost.
  for (int i = 0; i < 20; ++i) writes.push_back(helper.updateUnreadNode("t" + std::to_string(i), i, "42"));
  for (auto& write : writes) wait(std::move(write));
  auto unread = at("helpChats/42/unread");
  EXPECT_EQ(unread["admin"], 20);
  EXPECT_EQ(unread["user"], 0);
}

// A view context the upload gets; nothing in these tests shows on it.
struct NoContext : engine::BuildContext {
  // This and owner() throw, so a helper that began to use the view or its owner would fail the
  // test here.
  const engine::View& view() const override { throw std::logic_error("no view"); }
  bool mounted() const override { return false; }
  engine::BuildOwner& owner() const override { throw std::logic_error("no owner"); }
  engine::InheritedElement* findInherited(std::type_index, bool) override { return nullptr; }
  void visitAncestors(const std::function<bool(engine::BuildContext&)>&) override {}
};

TEST_F(FirebaseHelperTest, AudioMessagesCarryTheUploadedAddressAndAFailedUploadSendsNothing) {
  NoContext context;
  FirebaseHelper helper;
  // With no upload installed the call throws, and the check below shows that no message was
  // written before the failure.
  EXPECT_THROW(wait(helper.onAudioUploadButtonPressed(context, "/tmp/voice.m4a", false, false, "")), ChatFileUploadUnavailable);
  EXPECT_TRUE(at("helpChats/42/chats").is_null());

  std::vector<std::pair<std::string, ChatFileKind>> uploads;
  // Records the file and its kind, and answers at once with a fixed address that the message must
  // then carry.
  installChatFileUpload([&](engine::BuildContext&, std::filesystem::path file, ChatFileKind kind) {
    uploads.emplace_back(file.string(), kind);
    return engine::Future<std::string>::ready("https://files.test/voice.m4a");
  });
  wait(helper.onAudioUploadButtonPressed(context, "/tmp/voice.m4a", false, false, ""));
  // Removes the handler, because it refers to the local list above and must not be called once
  // this test has ended.
  installChatFileUpload({});
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].second, ChatFileKind::audio);
  const Json message = onlyChild("helpChats/42/chats");
  EXPECT_FALSE(message.contains("userComment"));
  EXPECT_EQ(message["url"], "https://files.test/voice.m4a");
  EXPECT_EQ(message["type"], "audio");
  // Unlike a text, an audio message leaves the unread node alone.
  EXPECT_TRUE(at("helpChats/42/unread").is_null());
}

TEST_F(FirebaseHelperTest, UserDetailsNameTheChatOnlyOnce) {
  FirebaseHelper helper;
  helper.setUserDetails();
  // setUserDetails gives back nothing to wait on, so the test polls the node until the name
  // appears.
  waitFor("helpChats/42/userDetails", {{"name", "Asha"}});
  put("helpChats/42/userDetails/name", "Renamed by the institute");
  helper.setUserDetails();
  // Running the loop until idle gives an unwanted second write the chance to arrive before the
  // name is checked.
  loop.runUntilIdle();
  EXPECT_EQ(at("helpChats/42/userDetails/name"), "Renamed by the institute");
}

TEST_F(FirebaseHelperTest, TheRulesRefuseWritesUnderAnotherStudentsId) {
  FirebaseHelper helper;
  // failureCode gives the error code, or "succeeded" when the call goes through. The last check
  // repeats this call with the student's own id, showing that it is the id that gets refused.
  EXPECT_EQ(failureCode(helper.updateLastSyncedBroadcastTimestamp("43", 5)), "permission-denied");
  EXPECT_EQ(failureCode(helper.clearYtData("43")), "permission-denied");
  const models::CommentDraft forged{.userComment = "as someone else", .userId = "43", .userName = "Ravi"};
  EXPECT_EQ(failureCode(helper.addCommentToFeedPost("p1", forged)), "permission-denied");
  EXPECT_EQ(failureCode(helper.updateLastSyncedBroadcastTimestamp("42", 5)), "succeeded");
}

TEST_F(FirebaseHelperTest, FolderCourseVideosKeepTheirOwnCommentThreads) {
  FirebaseHelper helper;
  const models::CommentDraft comment{.userComment = "nice", .userId = "42", .userName = "Asha"};
  ASSERT_EQ(failureCode(helper.addCommentToRecordedVideo("v9", true, comment)), "succeeded");
  wait(helper.addCommentToRecordedVideo("v9", false, {.userComment = "classic", .userId = "42", .userName = "Asha"}));
  // The flag adds "_f" to the video's id in the path, so a folder course video and a classic one
  // that share the id v9 keep separate comments.
  const Json folder = onlyChild("recordedComments/v9_f");
  EXPECT_EQ(folder["userComment"], "nice");
  EXPECT_TRUE(folder["postedAt"].is_number_integer());
  EXPECT_EQ(onlyChild("recordedComments/v9")["userComment"], "classic");

  const std::string commentId = at("recordedComments/v9_f").begin().key();
  ASSERT_EQ(failureCode(helper.pushMessagesToRecordedVideoCommentRepoly(commentId, "v9", true, comment)), "succeeded");
  // The first reply is stored at index 0, and the database returns children keyed 0, 1, 2 as an
  // array, which is why it can be read by position.
  EXPECT_EQ(firstValue(helper.recordedVideoCommentsReplyStream(commentId, "v9", true))[0]["userComment"], "nice");
}

// Replies of students sent at the same moment: each lands at its own index and none is lost,
// on anyone's comment.
TEST_F(FirebaseHelperTest, RepliesSentAtOnceAreAllKept) {
  put("recordedComments/v1/c1", {{"userComment", "question"}, {"userId", "43"},
                                 {"replies", {{"0", {{"userComment", "first"}, {"userId", "43"}}}}}});
  FirebaseHelper helper;
  std::vector<engine::Future<void>> replies;
  for (int i = 0; i < 20; ++i)
    replies.push_back(helper.pushMessagesToRecordedVideoCommentRepoly(
        "c1", "v1", false, {.userComment = "answer " + std::to_string(i), .userId = "42", .userName = "Asha"}));
  for (auto& reply : replies) wait(std::move(reply));
  const Json stored = at("recordedComments/v1/c1/replies");
  // One seeded reply plus twenty new ones. If two replies had taken the same index, one would have
  // overwritten the other and the size would be smaller.
  ASSERT_EQ(stored.size(), 21u);
  EXPECT_EQ(stored[0]["userComment"], "first");
  std::set<std::string> texts;
  // Which reply gets which index is left open; the set only proves that all twenty texts are
  // there.
  for (std::size_t i = 1; i < stored.size(); ++i) texts.insert(stored[i]["userComment"].get<std::string>());
  EXPECT_EQ(texts.size(), 20u);

  // A gap or a stray key: the next index is one past the highest.
  put("feedComments/p1/c1/replies", {{"0", {{"userId", "43"}}}, {"7", {{"userId", "43"}}}, {"note", "x"}});
  // The highest numeric key is 7 and "note" is skipped, so the reply lands at 8. Counting the
  // three children would have given 3.
  wait(helper.addReplyToFeedPostComment("c1", {.userComment = "late", .userId = "42", .userName = "Asha"}, "p1"));
  EXPECT_EQ(at("feedComments/p1/c1/replies/8/userComment"), "late");
  // Nobody may add a reply in another student's name.
  EXPECT_EQ(failureCode(helper.addReplyToFeedPostComment("c1", {.userComment = "forged", .userId = "43"}, "p1")),
            "permission-denied");
}

TEST_F(FirebaseHelperTest, CommentStreamsHoldTheLastFiftyUnlessAll) {
  Json comments = Json::object();
  for (int i = 1; i <= 60; ++i) comments["c" + std::to_string(100 + i)] = {{"userComment", "x"}, {"postedAt", i}};
  put("feedComments/p1", comments);
  FirebaseHelper helper;
  // Of sixty comments, the default stream holds fifty, and passing true lifts that limit.
  EXPECT_EQ(firstValue(helper.feedCommentsStream("p1", false)).size(), 50u);
  EXPECT_EQ(firstValue(helper.feedCommentsStream("p1", true)).size(), 60u);
  wait(helper.addReplyToFeedPostComment("c101", {.userComment = "reply", .userId = "42", .userName = "Asha"}, "p1"));
  EXPECT_EQ(firstValue(helper.feedCommentsReplyStream("p1", "c101"))[0]["userName"], "Asha");
}

TEST_F(FirebaseHelperTest, GuestButtonNeedsThePublishedGuestVersionToBeTheInstalledOne) {
  auto package = std::make_shared<platform::FakePackageInfo>();
  package->info.version = "1.2.9";
  platform::installPackageInfoSource(package);
  FirebaseHelper helper;
  // Nothing is published under data/ios yet, and a missing guest version counts as no match.
  EXPECT_FALSE(wait(helper.getGuestLoginVersion()));
  put("data/ios", {{"version_ios", "1.2.10"}, {"guest_version", "1.2.9"}, {"guest_login", 1}});
  // Only guest_version is compared with the installed 1.2.9; the newer version_ios of 1.2.10 makes
  // no difference.
  EXPECT_TRUE(wait(helper.getGuestLoginVersion()));
  put("data/ios/guest_version", "1.3.0");
  EXPECT_FALSE(wait(helper.getGuestLoginVersion()));
  // This stream passes on the stored guest_login value, which is still 1 although the guest
  // version no longer matches. The two conditions are independent.
  EXPECT_EQ(firstValue(helper.showGuestLoginButton()), 1);
  platform::resetPackageInfoSource();
}

TEST_F(FirebaseHelperTest, TheMessagingTokenIsFetchedOnceAndStored) {
  auto& messaging = platform::firebase::FirebaseMessaging::instanceFor(platform::firebase::FirebaseApp::app("42"));
  // The service address has to be set before the token is requested, so that the request goes to
  // the devserver.
  messaging.setServiceUrl(server->rootUrl() + "messaging/");
  wait(FirebaseHelper::getFirebaseToken());
  const std::string token = wait(storage::LocalRepo().getFirebaseToken());
  EXPECT_FALSE(token.empty());
  // Asking messaging again returns the token that was stored, not a new one.
  EXPECT_EQ(token, wait(messaging.getToken()).value_or(""));
}

}  // namespace
}  // namespace app
