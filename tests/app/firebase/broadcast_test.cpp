/*
 * Exercises copying broadcasts into a student's help chat, first through the helper and then
 * through the bloc that wraps it. The fixture seeds four broadcasts that differ in topics and
 * time, and the student's stored slugs and last-synced mark decide which are copied. Results are
 * read back from the database, and the bloc tests also compare the sequence of states.
 */
#include "app/blocs/broadcast/broadcast_bloc.h"
#include "app/firebase/broadcast_helper.h"
#include "app/storage/store_keys.h"
#include "tests/app/firebase/firebase_fixture.h"

namespace app {
namespace {

using testing::FirebaseTest;
using testing::Json;

class BroadcastTest : public FirebaseTest {
 protected:
  void SetUp() override {
    FirebaseTest::SetUp();
    put("data/broadcast", {{"b1", {{"postedAt", 100}, {"userComment", "for all"}, {"userId", "-1"}, {"userName", "Desk"}}},
                           {"b2", {{"postedAt", 200}, {"userComment", "maths only"}, {"topics", {"pkg-maths"}}, {"pollId", "p"}}},
                           {"b3", {{"postedAt", 300}, {"userComment", "physics only"}, {"topics", {"pkg-physics"}}}},
                           {"b4", {{"postedAt", 400}, {"userComment", "empty topics"}, {"topics", Json::array()},
                                   {"userFlag", "1"}, {"userTime", "09:00 AM"}}}});
  }

  // The texts are sorted, so the expected lists are alphabetical and say nothing about the order
  // in which the copies were written.
  std::vector<std::string> copiedTexts() {
    std::vector<std::string> texts;
    const Json chats = at("helpChats/42/chats");
    for (const auto& [key, message] : chats.items()) texts.push_back(message.value("userComment", ""));
    std::sort(texts.begin(), texts.end());
    return texts;
  }

  // Returns a null Json when no copy has this text.
  Json copyOf(const std::string& text) {
    const Json chats = at("helpChats/42/chats");
    for (const auto& [key, message] : chats.items())
      if (message.value("userComment", "") == text) return message;
    return Json();
  }

  void sync() { wait(BroadcastHelper().syncNewBroadcastMessages()); }
};

TEST_F(BroadcastTest, WithoutAMarkEveryBroadcastForTheStudentIsCopied) {
  storage::LocalRepo::setSlugs({"pkg-maths"}, storage::keys::kMyCoursesSlugsList);
  sync();
  // The physics broadcast is left out because the student lacks its slug; a missing or empty topic
  // list means the broadcast is for everyone.
  EXPECT_EQ(copiedTexts(), (std::vector<std::string>{"empty topics", "for all", "maths only"}));
  EXPECT_EQ(at("helpChats/42/lastSyncedBroadcastTimestamp"), 400);
  const Json copied = copyOf("maths only");
  EXPECT_FALSE(copied.contains("topics"));
  EXPECT_FALSE(copied.contains("pollId"));
  EXPECT_EQ(copied["readStatus"], "0");
  // Fields the broadcast lacks are filled in on the copy, here userFlag and userTime. A time that
  // is already there is kept, as the "09:00 AM" below shows.
  EXPECT_EQ(copied["userFlag"], "0");
  EXPECT_TRUE(copied["userTime"].is_string());
  EXPECT_EQ(copyOf("empty topics")["userTime"], "09:00 AM");
  EXPECT_EQ(copyOf("for all")["userId"], "-1");
}

TEST_F(BroadcastTest, OnlyBroadcastsNewerThanTheMarkAreCopied) {
  storage::LocalRepo::setSlugs({"pkg-physics"}, storage::keys::kMyCoursesSlugsList);
  // The physics broadcast was posted at exactly 300 and the student has its slug, yet it is not
  // copied: the comparison with the mark is strict, so only 400 passes.
  put("helpChats/42/lastSyncedBroadcastTimestamp", 300);
  sync();
  EXPECT_EQ(copiedTexts(), (std::vector<std::string>{"empty topics"}));
  sync();  // nothing new: no second copy, the mark stays
  EXPECT_EQ(copiedTexts(), (std::vector<std::string>{"empty topics"}));
  EXPECT_EQ(at("helpChats/42/lastSyncedBroadcastTimestamp"), 400);
}

TEST_F(BroadcastTest, WithoutTopicsTheMarkMovesOnlyToTheNewestCopy) {
  put("data/broadcast/b5", {{"postedAt", 500}, {"userComment", "chemistry"}, {"topics", {"pkg-chem"}}});
  sync();  // no stored topic list: only broadcasts for everyone
  EXPECT_EQ(copiedTexts(), (std::vector<std::string>{"empty topics", "for all"}));
  // The newest broadcast is at 500 but was not copied, so the mark stops at 400. A mark of 500
  // would rule that broadcast out even after the student gained its topic.
  EXPECT_EQ(at("helpChats/42/lastSyncedBroadcastTimestamp"), 400);
}

class BroadcastBlocTest : public BroadcastTest {
 protected:
  // Listens before adding the event so that the syncing state is recorded too, then turns the loop
  // until a state other than syncing arrives.
  std::vector<BroadcastState> run() {
    BroadcastBloc bloc;
    std::vector<BroadcastState> states;
    auto subscription = bloc.stream().listen([&](const BroadcastState& state) { states.push_back(state); });
    bloc.add(SyncBroadcastMessages{});
    EXPECT_TRUE(loop.runUntil([&] {
      return !states.empty() && !std::holds_alternative<SyncingBroadcastMessages>(states.back());
    }));
    return states;
  }
};

TEST_F(BroadcastBlocTest, ASyncEndsComplete) {
  const std::vector<BroadcastState> expected = {SyncingBroadcastMessages{}, BroadcastSyncComplete{}};
  EXPECT_EQ(run(), expected);
  EXPECT_EQ(at("helpChats/42/lastSyncedBroadcastTimestamp"), 400);
}

TEST_F(BroadcastBlocTest, ReviewModeCompletesWithoutTouchingTheDatabase) {
  FlavorConfig::instance().guestMode = true;
  const std::vector<BroadcastState> expected = {SyncingBroadcastMessages{}, BroadcastSyncComplete{}};
  EXPECT_EQ(run(), expected);
  // The states are the same as after a real sync, so only this check shows that nothing was
  // written.
  EXPECT_TRUE(at("helpChats/42").is_null());
}

TEST_F(BroadcastBlocTest, ARefusedWriteEndsInTheErrorState) {
  // A session whose stored id is not the signed-in one: the rules refuse the copies.
  models::SignInData other;
  other.userid = "43";
  other.token = "t";
  wait(storage::LocalRepo().setUserData(other));
  const std::vector<BroadcastState> expected = {SyncingBroadcastMessages{}, BroadcastSyncError{}};
  EXPECT_EQ(run(), expected);
  EXPECT_TRUE(at("helpChats/43").is_null());
}

}  // namespace
}  // namespace app
