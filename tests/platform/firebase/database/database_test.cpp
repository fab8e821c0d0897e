/*
 * Exercises the database client's queries, writes, transactions and push keys against the
 * devserver, including the access rules it applies. Data is mostly seeded through one signed-in
 * database and read back with get(), so expectations cover the round trip through the server and
 * not a local copy. The concurrency tests start their operations before waiting on the first,
 * because waiting in between would run them one after another and prove nothing.
 */
#include <set>

#include "tests/platform/firebase/database/database_fixture.h"

namespace platform::firebase::testing {
namespace {

using DatabaseTest = DatabaseFixture;

// Keeps the snapshot's own child order, which is what the paging test checks; a child without an
// integer "postedAt" makes get throw.
std::vector<std::int64_t> postedTimes(const DataSnapshot& snapshot) {
  std::vector<std::int64_t> times;
  for (const auto& child : snapshot.children()) times.push_back(child.value()["postedAt"].get<std::int64_t>());
  return times;
}

TEST_F(DatabaseTest, ChatPagesComeNewestFirstAndOlderPagesEndBeforeTheOldestShown) {
  auto chats = admin().ref("helpChats/u1/chats");
  Json messages = Json::object();
  // push() serves here just to make keys; the 150 messages then go out in a single set().
  for (int i = 1; i <= 150; ++i) messages[chats.push().key().value()] = {{"postedAt", i}, {"userComment", "m" + std::to_string(i)}};
  wait(chats.set(messages));

  auto& student = signedIn("u1");
  auto newest = wait(student.ref("helpChats/u1/chats").orderByChild("postedAt").limitToLast(100).get());
  auto times = postedTimes(newest);
  ASSERT_EQ(times.size(), 100u);
  // The last 100 of 1..150 start at 150 - 100 + 1 = 51.
  EXPECT_EQ(times.front(), 51);
  EXPECT_EQ(times.back(), 150);

  // endAt includes its bound, so the oldest time shown is lowered by one: 51 - 1 = 50, and the
  // page holds 1 to 50. Without the subtraction message 51 would appear on both pages.
  auto older = wait(student.ref("helpChats/u1/chats").orderByChild("postedAt").endAt(times.front() - 1).limitToLast(50).get());
  auto olderTimes = postedTimes(older);
  ASSERT_EQ(olderTimes.size(), 50u);
  EXPECT_EQ(olderTimes.front(), 1);
  EXPECT_EQ(olderTimes.back(), 50);
}

TEST_F(DatabaseTest, QueriesByKeyRangeAndEquality) {
  auto& db = admin();
  wait(db.ref("q").set(Json{{"a", {{"s", "1"}}}, {"b", {{"s", "0"}}}, {"c", {{"s", "1"}}}, {"d", {{"n", 3}}}}));
  auto keys = [](const DataSnapshot& s) {
    std::string out;
    for (const auto& c : s.children()) out += c.key().value();
    return out;
  };
  EXPECT_EQ(keys(wait(db.ref("q").orderByChild("s").equalTo("1").get())), "ac");
  // Both bounds are inclusive, so "b" and "c" themselves are returned.
  EXPECT_EQ(keys(wait(db.ref("q").orderByKey().startAt("b").endAt("c").get())), "bc");
  EXPECT_EQ(keys(wait(db.ref("q").orderByKey().limitToFirst(2).get())), "ab");
  // Children without the ordering child come first.
  EXPECT_EQ(keys(wait(db.ref("q").orderByChild("s").get())), "dbac");
}

TEST_F(DatabaseTest, ConcurrentServerIncrementsLoseNothing) {
  auto& db = signedIn("u1");
  // The 20 updates are begun before the first wait, so they can overlap. The addition happens on
  // the server; a client that read and wrote back could overwrite another's count.
  std::vector<engine::Future<void>> writes;
  for (int i = 0; i < 20; ++i)
    writes.push_back(db.ref("data/live_quick_polls/l1/active_poll_answer").update(Json{{"option_0", ServerValue::increment(std::int64_t{1})}}));
  for (auto& write : writes) wait(std::move(write));
  EXPECT_EQ(wait(db.ref("data/live_quick_polls/l1/active_poll_answer/option_0").get()).value(), 20);
}

TEST_F(DatabaseTest, ConcurrentTransactionsRetryOnConflictAndLoseNothing) {
  auto& db = signedIn("u1");
  auto score = db.ref("data/live_quick_polls/l1/leaderboard/user_u1/score");
  std::vector<engine::Future<TransactionResult>> runs;
  int attempts = 0;
  for (int i = 0; i < 10; ++i)
    runs.push_back(score.runTransaction([&attempts](const DbJson& current) -> std::optional<DbJson> {
      // The handler runs again after a conflict, so this counts tries and not transactions: ten
      // commits need at least ten calls, and more than ten shows a retry.
      ++attempts;
      // Nothing is stored before the first commit, so a value that is no integer counts as 0.
      return (current.is_number_integer() ? current.get<int>() : 0) + 1;
    }));
  for (auto& run : runs) EXPECT_TRUE(wait(std::move(run)).committed);
  EXPECT_EQ(wait(score.get()).value(), 10);
  EXPECT_GT(attempts, 10) << "the runs overlapped, so some had to retry";
}

// The reference is a temporary, gone before the first reply: the transaction keeps its own.
TEST_F(DatabaseTest, TransactionOnATemporaryReferenceKeepsWhatItNeeds) {
  auto& db = signedIn("u1");
  // The handler below reads an int without a null check, so the node needs a value first: 4
  // becomes 5.
  wait(db.ref("data/live_quick_polls/l1/leaderboard/user_u1/score").set(Json(4)));
  auto run = db.ref("data/live_quick_polls/l1/leaderboard").child("user_u1/score").runTransaction(
      [](const DbJson& current) -> std::optional<DbJson> { return current.get<int>() + 1; });
  const TransactionResult result = wait(std::move(run));
  EXPECT_TRUE(result.committed);
  EXPECT_EQ(result.snapshot.key(), "score");
  EXPECT_EQ(result.snapshot.value(), 5);
  EXPECT_EQ(wait(db.ref("data/live_quick_polls/l1/leaderboard/user_u1/score").get()).value(), 5);
}

TEST_F(DatabaseTest, ServerTimestampReadsBackAsAnInteger) {
  auto& db = signedIn("u1");
  auto node = db.ref("helpChats/u1/chats").push();
  wait(node.set(Json{{"postedAt", ServerValue::timestamp()}}));
  const auto snapshot = wait(node.child("postedAt").get());
  const auto& postedAt = snapshot.value();
  ASSERT_TRUE(postedAt.is_number_integer()) << postedAt.dump();
  // The stamp is in milliseconds; a count in seconds would be a thousand times smaller and fail.
  EXPECT_GT(postedAt.get<std::int64_t>(), 1'600'000'000'000);
}

TEST_F(DatabaseTest, AStudentWritesOnlyUnderTheirOwnId) {
  auto& db = signedIn("u1");
  // The two messages differ just in "userId", so a different outcome at the same path comes from
  // that field.
  const Json mine{{"userId", "u1"}, {"userComment", "hi"}};
  const Json forged{{"userId", "u2"}, {"userComment", "hi"}};
  EXPECT_EQ(failureCode(db.ref("helpChats/u1/chats").push().set(mine)), "succeeded");
  // The message names its real author, yet the id in the path belongs to someone else, and that is
  // enough to refuse it.
  EXPECT_EQ(failureCode(db.ref("helpChats/u2/chats").push().set(mine)), "permission-denied");
  EXPECT_EQ(failureCode(db.ref("data/CourseRoomChat/room_1").push().set(mine)), "succeeded");
  // A room's path holds no user id, so here the id inside the message decides.
  EXPECT_EQ(failureCode(db.ref("data/CourseRoomChat/room_1").push().set(forged)), "permission-denied");
  EXPECT_EQ(failureCode(db.ref("data/handRaise/l1/users").push().set(Json{{"user_id", "u2"}})), "permission-denied");
  // In this update the user's id sits in the child key, "user_u2", not in a field of the value.
  EXPECT_EQ(failureCode(db.ref("data/polls_course_room/r1/poll/userAnswers").update(Json{{"user_u2", {{"name", "x"}}}})),
            "permission-denied");
  EXPECT_EQ(failureCode(db.ref("data/polls_course_room/r1/poll/userAnswers").update(Json{{"user_u1", {{"name", "x"}}}})),
            "succeeded");
  EXPECT_EQ(failureCode(db.ref("data/broadcast").push().set(mine)), "permission-denied");
  // Another student's message cannot be rewritten or removed either.
  auto& other = signedIn("u2");
  auto theirs = other.ref("youtubedata/l1").push();
  // This message is honest coming from "u2", so it must go through; wait() would throw if it were
  // refused.
  wait(theirs.set(forged));
  // The reference is rebuilt from its path on the database of "u1", so the request carries that
  // user's token and not the author's.
  EXPECT_EQ(failureCode(db.ref(theirs.path()).remove()), "permission-denied");
  EXPECT_EQ(failureCode(db.ref(theirs.path() + "/userComment").set("edited")), "permission-denied");
}

TEST_F(DatabaseTest, PushKeysAreUniqueAndTimeOrdered) {
  auto& db = signedIn("u1");
  std::vector<std::string> keys;
  // Keys are made back to back, so those that share a millisecond must still sort in the order
  // they were made.
  for (int i = 0; i < 500; ++i) keys.push_back(db.ref("x").push().key().value());
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // Sortedness alone lets equal neighbours pass; the set's size shows that no key repeats.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

TEST_F(DatabaseTest, ListsReadBackAsListsAndMissingNodesAsNull) {
  auto& db = admin();
  // Braces around plain strings or a lone number build a JSON array, while the outer name and
  // value pairs build an object.
  wait(db.ref("data/live_quick_polls/l1/active_poll").set(Json{{"options", {"a", "b"}}, {"answer", {1}}}));
  auto poll = wait(db.ref("data/live_quick_polls/l1/active_poll").get());
  EXPECT_EQ(poll.value()["options"], Json({"a", "b"}));
  // Reading an absent node succeeds with an empty snapshot; it is not an error.
  EXPECT_FALSE(wait(db.ref("nothing/here").get()).exists());
}

TEST_F(DatabaseTest, SignedOutClientsAreRefused) {
  FirebaseOptions options{.apiKey = "k", .appId = "1:1:web:1", .projectId = "p"};
  // This app skips signedIn() and so has no user; the refusal comes from the read, not from
  // setting up the app.
  auto* app = wait(FirebaseApp::initializeApp("nobody", options));
  auto& db = FirebaseDatabase::instanceFor(*app, server->rootUrl() + "rtdb/");
  EXPECT_EQ(failureCode(db.ref("helpChats/42").get()), "permission-denied");
}

}  // namespace
}  // namespace platform::firebase::testing
