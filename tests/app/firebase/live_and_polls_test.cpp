/*
 * Checks how FirebaseHelper reads and writes live-class data (comments, viewer presence, hand
 * raises, quick polls) and course-room polls. A test usually seeds nodes with put, calls the
 * helper, drives the loop until a future or a node is ready, and compares the stored JSON read
 * with at. The helper acts as student 42, so that id appears in the expected paths. Where no
 * future is at hand, the test waits for the node itself before asserting.
 */
#include "app/firebase/firebase_helper.h"
#include "tests/app/firebase/firebase_fixture.h"

namespace app {
namespace {

using testing::FirebaseTest;
using testing::Json;

class LiveTest : public FirebaseTest {
 protected:
  // The outer key user_42 becomes the name of the leaderboard entry, and the name inside it is
  // copied there. The flag decides whether the positive or the negative marks apply.
  static Json answerOf(bool correct) {
    return {{"user_42", {{"is_correct", correct}, {"name", "Asha"}, {"selected_option_answers", {1}}, {"userId", "42"}}}};
  }
  // Reads the wall clock of the loop, not of the machine, so that loop.advance moves it by an
  // exact amount and elapsed times can be compared to the millisecond.
  std::int64_t now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(loop.wallNow().time_since_epoch()).count();
  }
  // Twenty votes at once, each a separate request pair.
  template <class Vote>
  void voteTwentyTimes(Vote vote) {
    // The first loop starts the whole batch before the second waits for any of it, so the requests
    // can overlap. Waiting inside the first loop would run the votes one after another, and a lost
    // update would no longer show.
    std::vector<engine::Future<void>> votes;
    for (int i = 0; i < 20; ++i) votes.push_back(vote());
    for (auto& v : votes) wait(std::move(v));
  }
};

TEST_F(LiveTest, StudentCommentsStartInclusiveAndPinnedOnesFilterByStatus) {
  FirebaseHelper helper;
  models::LiveCommentModel comment;
  comment.postedAt = models::JsonValue(Json(500));
  comment.userComment = "hello";
  comment.userId = "42";
  comment.userName = "Asha";
  comment.pinstatus = "0";
  helper.sendLiveClassComment("L1", comment);
  // The test does not know the key of the sent comment, so it counts children. Seeding "older"
  // first would satisfy the count before the comment had arrived.
  ASSERT_TRUE(loop.runUntil([&] { return at("youtubedata/L1").size() == 1; }));
  put("youtubedata/L1/older", {{"postedAt", 400}, {"userComment", "old"}, {"userId", "42"}, {"pinstatus", "1"}});

  // A start of 500 keeps the comment posted at exactly 500 and drops the one at 400. With an
  // exclusive bound the result would be empty.
  EXPECT_EQ(wait(helper.getStudentsLiveComments("L1", 500).get()).value().size(), 1u);
  EXPECT_EQ(wait(helper.getStudentsLiveComments("L1").get()).value().size(), 2u);
  const Json pinned = wait(helper.getPinnedStudentMessages("L1").get()).value();
  ASSERT_EQ(pinned.size(), 1u);
  EXPECT_EQ(pinned.begin().key(), "older");
}

TEST_F(LiveTest, ViewerPresenceEndsWhenTheClientGoesOffline) {
  FirebaseHelper helper;
  helper.addLiveUser("L1");
  waitFor("LiveViewData/L1/42", true);
  // Nothing calls removeLiveUser before this point, so going offline has to clear the node by
  // itself. The second half covers the explicit removal.
  wait(student->goOffline());
  EXPECT_TRUE(at("LiveViewData/L1/42").is_null());
  helper.addLiveUser("L1");
  waitFor("LiveViewData/L1/42", true);
  helper.removeLiveUser("L1");
  waitFor("LiveViewData/L1/42", Json());
}

TEST_F(LiveTest, AClassWithoutAKeyMarksNoViewer) {
  FirebaseHelper helper;
  helper.addLiveUser("");
  // The second class gives the test something to wait for. Once its node is there, the checks for
  // a stray node of the empty key follow.
  helper.addLiveUser("L2");
  waitFor("LiveViewData/L2/42", true);
  // Dropping the empty segment from the path would put the viewer directly under LiveViewData. The
  // size check also catches a class node under any other name.
  EXPECT_TRUE(at("LiveViewData/42").is_null());
  EXPECT_EQ(at("LiveViewData").size(), 1u);
  helper.removeLiveUser("");
  EXPECT_EQ(at("LiveViewData/L2/42"), Json(true));
}

TEST_F(LiveTest, AHandRaiseIsARequestTheStudentCanEnd) {
  FirebaseHelper helper;
  const auto key = wait(helper.raiseHand("L1"));
  ASSERT_TRUE(key);
  const std::string path = "data/handRaise/L1/users/" + *key;
  // Having the key is not taken as proof that the request is stored, so the test waits for the
  // node before reading its fields.
  ASSERT_TRUE(loop.runUntil([&] { return at(path).is_object(); }));
  const Json request = at(path);
  EXPECT_EQ(request["request_status"], "Pending");
  EXPECT_EQ(request["user_id"], "42");
  EXPECT_EQ(request["user_name"], "Asha");
  EXPECT_EQ(request["room_id"], "");
  EXPECT_EQ(firstValue(helper.raiseHandStream("L1", *key)), "Pending");
  wait(helper.endHandRaiseCall("L1", *key));
  EXPECT_EQ(at(path + "/request_status"), "Ended");

  // With no current call stored for the student, the read fails instead of giving an empty room
  // id. After the put, room and token both come from the entry under the student's id.
  EXPECT_THROW(wait(helper.getHandraiseRoomId("L1")), models::JsonReadError);
  put("data/handRaise/L1/current_live_call/42", {{"room_id", "room-9"}, {"voice_call_token", "tok"}});
  EXPECT_EQ(wait(helper.getHandraiseRoomId("L1")), "room-9");
  EXPECT_EQ(wait(helper.getHandraiseVoiceCallToken("L1")), "tok");
}

// With a linked course open the live class is in the linked course's database: its hand
// raises are all there, and none is written where nobody watches it.
TEST_F(LiveTest, AHandRaiseAndItsAnswerStayInTheLiveClassesDatabase) {
  // The linked database is a subtree of the same test server, so at can look into both: paths
  // beginning with "linked/" are the linked course's, the others the edition's own.
  FlavorConfig::instance().temporaryFirebaseUrl = server->rootUrl() + "rtdb/linked/";
  FirebaseHelper helper;
  const auto key = wait(helper.raiseHand("L1"));
  ASSERT_TRUE(key);
  const std::string path = "linked/data/handRaise/L1/users/" + *key;
  ASSERT_TRUE(loop.runUntil([&] { return at(path).is_object(); }));
  EXPECT_EQ(firstValue(helper.raiseHandStream("L1", *key)), "Pending");
  put(path + "/is_admin_muted", true);
  EXPECT_EQ(firstValue(helper.handRaiseMuteStream("L1", *key)), true);
  wait(helper.endHandRaiseCall("L1", *key));
  EXPECT_EQ(at(path + "/request_status"), "Ended");
  put("linked/data/handRaise/L1/current_live_call/42", {{"room_id", "room-3"}, {"voice_call_token", "tok-3"}});
  EXPECT_EQ(wait(helper.getHandraiseRoomId("L1")), "room-3");
  EXPECT_EQ(wait(helper.getHandraiseVoiceCallToken("L1")), "tok-3");
  EXPECT_TRUE(at("data/handRaise").is_null()) << "nothing in the edition's own database";
}

// A key holding the database's separator names one node of its own, never a node of another class.
TEST_F(LiveTest, ALiveKeyIsOnePathSegmentWhateverItHolds) {
  // This flag makes the next check meaningful. If the separators in the key were followed,
  // "L1/start_polling/.." could lead back to L1 and its 1, and polling would be allowed.
  put("data/live_quick_polls/L1/start_polling", 1);
  FirebaseHelper helper;
  EXPECT_FALSE(wait(helper.isPollingAllowed("L1/start_polling/..")));
  const auto key = wait(helper.raiseHand("L1/users"));
  ASSERT_TRUE(key);
  // The slash is stored as %2F, so "L1/users" becomes the single node L1%2Fusers and L1 itself
  // gets nothing.
  EXPECT_TRUE(at("data/handRaise/L1").is_null());
  EXPECT_EQ(at("data/handRaise/L1%2Fusers/users/" + *key + "/request_status"), "Pending");
  models::LiveCommentModel comment;
  comment.userComment = "hi";
  comment.userId = "42";
  comment.userName = "Asha";
  comment.pinstatus = "0";
  comment.postedAt = models::JsonValue(models::Json(1));
  helper.sendLiveClassComment("", comment);
  // An empty key is stored under the name "%", which keeps the path from ending at youtubedata
  // itself.
  ASSERT_TRUE(loop.runUntil([&] { return at("youtubedata/%").is_object(); }));
  EXPECT_EQ(at("youtubedata").size(), 1u) << "an empty key is not the node of every class";
}

TEST_F(LiveTest, PollingIsAllowedOnlyForTheInteger1) {
  FirebaseHelper helper;
  // A null stands for a missing flag. The text "1" and the fraction 1.5 must not be converted or
  // rounded to 1.
  const std::vector<std::pair<Json, bool>> cases = {{Json(), false}, {0, false}, {"1", false}, {1.5, false}, {1, true}};
  for (const auto& [value, allowed] : cases) {
    put("data/live_quick_polls/L1/start_polling", value);
    EXPECT_EQ(wait(helper.isPollingAllowed("L1")), allowed) << value.dump();
  }
}

TEST_F(LiveTest, TwentyConcurrentLiveVotesRaiseTheCountByTwenty) {
  // Only option_0 has a count, so the votes must create option_1 and bring it to 20 while the 3
  // stays untouched.
  put("data/live_quick_polls/L1/active_poll_answer", {{"option_0", 3}});
  FirebaseHelper helper;
  voteTwentyTimes([&] { return helper.markPollVote(std::nullopt, now(), "option_1", "L1"); });
  EXPECT_EQ(at("data/live_quick_polls/L1/active_poll_answer"), Json({{"option_0", 3}, {"option_1", 20}}));
  // Without an answer map there is nothing to score.
  EXPECT_TRUE(at("data/live_quick_polls/L1/leaderboard").is_null());
}

TEST_F(LiveTest, AVoteOnAPollWithoutCountsIsNotCounted) {
  FirebaseHelper helper;
  wait(helper.markPollVote(std::nullopt, now(), "option_1", "L1"));
  // A vote does not create the count map: a poll without one stays without one.
  EXPECT_TRUE(at("data/live_quick_polls/L1/active_poll_answer").is_null());
}

TEST_F(LiveTest, TheLeaderboardAddsMarksAndKeepsTheLatestTime) {
  put("data/live_quick_polls/L1", {{"active_poll_answer", {{"option_0", 0}}}, {"positive_marks", 4}, {"negative_marks", 1}});
  FirebaseHelper helper;
  // The time is taken before the clock moves, so the vote is recorded as 1500 ms after it.
  const std::int64_t received = now();
  loop.advance(std::chrono::milliseconds(1500));
  wait(helper.markPollVote(answerOf(false), received, "option_0", "L1"));
  EXPECT_EQ(at("data/live_quick_polls/L1/leaderboard/user_42"), Json({{"name", "Asha"}, {"score", -1}, {"time_consumed", 1500}}));
  const std::int64_t later = now();
  loop.advance(std::chrono::milliseconds(700));
  wait(helper.markPollVote(answerOf(true), later, "option_0", "L1"));
  // The score is a running sum, -1 + 4 = 3, while the time is replaced: 700, not 1500 + 700.
  EXPECT_EQ(at("data/live_quick_polls/L1/leaderboard/user_42"), Json({{"name", "Asha"}, {"score", 3}, {"time_consumed", 700}}));
  EXPECT_EQ(at("data/live_quick_polls/L1/active_poll_answer/option_0"), 2);
  EXPECT_EQ(firstValue(helper.getPollLeaderBoard("L1"))["user_42"]["score"], 3);
}

TEST_F(LiveTest, ConcurrentScoresOfOneStudentAreAllKept) {
  // There is no count map here, so scoring has to work without one. Twenty correct answers at 2
  // marks make 40, and any overwritten update would leave less.
  put("data/live_quick_polls/L1", {{"positive_marks", 2}});
  FirebaseHelper helper;
  voteTwentyTimes([&] { return helper.markPollVote(answerOf(true), now(), "option_0", "L1"); });
  EXPECT_EQ(at("data/live_quick_polls/L1/leaderboard/user_42/score"), 40);
}

TEST_F(LiveTest, MissingMarksLeaveTheLeaderboardAlone) {
  put("data/live_quick_polls/L1/negative_marks", "1");  // not an integer
  FirebaseHelper helper;
  wait(helper.markPollVote(answerOf(false), now(), "option_0", "L1"));
  // An unusable mark is not treated as 0, which would have created an entry with a score of 0.
  EXPECT_TRUE(at("data/live_quick_polls/L1/leaderboard").is_null());
}

TEST_F(LiveTest, CourseRoomVotesCountAtOnceAndStoreOnlyTheStudentsAnswer) {
  // Course rooms spell their nodes activePollAnswer and option0, where live polls use
  // active_poll_answer and option_0. The entry of user_7 is there to show that a vote leaves other
  // students' answers in place.
  put("data/polls_course_room/R1/poll", {{"activePollAnswer", {{"option0", 0}}},
                                          {"userAnswers", {{"user_7", {{"name", "Other"}}}}}});
  FirebaseHelper helper;
  const Json answer = {{"user_42", {{"is_correct", true}, {"name", "Asha"}, {"selectedOptionAnswers", {2}}, {"source", "iOS"}}}};
  voteTwentyTimes([&] { return helper.markCommunityPollVote(answer, "option2", "R1"); });
  EXPECT_EQ(at("data/polls_course_room/R1/poll/activePollAnswer/option2"), 20);
  const Json answers = at("data/polls_course_room/R1/poll/userAnswers");
  EXPECT_EQ(answers["user_7"]["name"], "Other");
  EXPECT_EQ(answers["user_42"]["name"], "Asha");
  EXPECT_EQ(wait(helper.getCommunityPollUserAnswer("R1")).value(), Json({2}));
  EXPECT_EQ(firstValue(helper.getCommunityPollAnswers("R1", false))["option2"], 20);
}

// The poll view takes back a vote that was not written.
TEST_F(LiveTest, AFailedCourseRoomVoteFailsItsFuture) {
  put("data/polls_course_room/R1/poll/activePollAnswer", {{"option0", 0}});
  FirebaseHelper helper;
  // The answer is keyed user_43 while student 42 is signed in. The database refuses it, and the
  // refusal has to come out of the returned future.
  EXPECT_EQ(failureCode(helper.markCommunityPollVote({{"user_43", {{"name", "Ravi"}}}}, "option0", "R1")),
            "permission-denied");
  EXPECT_TRUE(at("data/polls_course_room/R1/poll/userAnswers").is_null());
}

TEST_F(LiveTest, ACourseRoomVoteWithoutCountsStillStoresTheAnswer) {
  FirebaseHelper helper;
  wait(helper.markCommunityPollVote({{"user_42", {{"name", "Asha"}}}}, "option0", "R1"));
  // As in live polls, no count map is created, but here the answer is still written.
  EXPECT_TRUE(at("data/polls_course_room/R1/poll/activePollAnswer").is_null());
  EXPECT_EQ(at("data/polls_course_room/R1/poll/userAnswers/user_42/name"), "Asha");
}

}  // namespace
}  // namespace app
