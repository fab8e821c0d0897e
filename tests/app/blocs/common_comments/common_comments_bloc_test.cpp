/*
 * Checks comment threads and their replies from the realtime database up to the states of the
 * blocs. The tests write JSON straight to database paths, let a bloc load it and compare the
 * states that follow, or let a bloc write and read the paths back. Replies sit in a list inside
 * their comment, so new ones must land on free indexes even when two blocs write together. Data
 * that doesn't fit the models is dropped without failing the rest. Blocs and database answers
 * advance only while the fixture's loop runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/blocs/comment_replies/comment_replies_bloc.h"
#include "app/blocs/common_comments/common_comments_bloc.h"
#include "tests/app/firebase/firebase_fixture.h"

namespace app {
namespace {

using namespace comments;
using testing::Json;

// Stores the author as user 43, so a comment written by the signed-in student, 42, can be told
// apart. A null time leaves the field out altogether, and a text time is stored as it is, to make
// an unreadable comment.
Json comment(const std::string& text, Json postedAt) {
  Json stored{{"userComment", text}, {"userId", "43"}, {"userName", "ravi kumar"}};
  if (!postedAt.is_null()) stored["postedAt"] = postedAt;
  return stored;
}

class CommonCommentsBlocTest : public testing::FirebaseTest {
 protected:
  // The states of `bloc` until `done` holds for the last one.
  template <class BlocT, class Done, class... Events>
  auto statesUntil(BlocT& bloc, Done done, Events... events) {
    using State = std::decay_t<decltype(bloc.state())>;
    std::vector<State> states;
    // Listening starts before the events are added, so the loading state at the front is caught as
    // well.
    auto subscription = bloc.stream().listen([&](const State& state) { states.push_back(state); });
    (bloc.add(std::move(events)), ...);
    // The condition looks at the newest state only, and a timeout is reported with the number of
    // states seen.
    EXPECT_TRUE(loop.runUntil([&] { return !states.empty() && done(states.back()); })) << states.size() << " states";
    return states;
  }

  static bool isLoaded(const CommonCommentsState& state) { return std::holds_alternative<CommonCommentsLoaded>(state); }
  // std::get throws for any other kind of state, so call this only after isLoaded holds.
  static const std::vector<models::CommonCommentData>& comments(const CommonCommentsState& state) {
    return std::get<CommonCommentsLoaded>(state).comments;
  }
};

TEST_F(CommonCommentsBlocTest, TheThreadUnderThePlayerHoldsTheFiftyNewestAndViewAllHoldsEvery) {
  Json thread = Json::object();
  // The keys run from c101 to c151 and the times from 1000 to 51000, so key order and time order
  // agree. The fifty newest are then comments 2 to 51.
  for (int i = 1; i <= 51; ++i) thread["c" + std::to_string(100 + i)] = comment("comment " + std::to_string(i), i * 1000);
  put("recordedComments/702", thread);
  // A folder course keeps its thread under the content id with "_f" added, apart from the plain
  // one. Its single comment shows which of the two nodes was read.
  put("recordedComments/702_f", {{"cf", comment("folder twin", 5)}});

  struct Case {
    const char* contentId;
    bool isFolderCourse, showAll;
    std::size_t count;
    std::string newest;
  };
  // With showAll the limit of fifty falls away and all 51 come. An id without a node must still
  // reach the loaded state, with an empty list.
  for (const Case& c : {Case{"702", false, false, 50, "comment 51"}, Case{"702", false, true, 51, "comment 51"},
                        Case{"702", true, false, 1, "folder twin"}, Case{"nothing", false, false, 0, ""}}) {
    SCOPED_TRACE(std::string(c.contentId) + (c.isFolderCourse ? "_f" : "") + (c.showAll ? " all" : ""));
    CommonCommentsBloc bloc;
    auto states = statesUntil(bloc, isLoaded, LoadComments{c.contentId, c.isFolderCourse, c.showAll, false});
    EXPECT_TRUE(std::holds_alternative<CommonCommentsLoading>(states.front()));
    const auto& list = comments(states.back());
    ASSERT_EQ(list.size(), c.count);
    if (c.count) EXPECT_EQ(list.front().userComment, c.newest);
  }
}

TEST_F(CommonCommentsBlocTest, UnreadableCommentsAreLeftOutOneByOne) {
  Json gap = comment("with a gap", 30);
  // A list in the realtime database comes back with null where an index is missing. The null is
  // skipped and r2 moves up to position 1 in the model.
  gap["replies"] = Json::array({Json{{"userComment", "r0"}, {"postedAt", 1}}, nullptr, Json{{"userComment", "r2"}, {"postedAt", 3}}});
  Json pushKeys = comment("replies under push keys", 40);
  // Replies keyed by push ids instead of indexes make the whole comment unreadable, not just its
  // replies.
  pushKeys["replies"] = {{"-Nabc", {{"userComment", "r"}}}};
  // Of these six, "a" falls out for its text time, "d" for its reply keys and "f" for a comment
  // that is a number. A missing time, as in "b", is allowed.
  put("recordedComments/v7", {{"a", comment("text time", "yesterday")},
                              {"b", comment("no time", nullptr)},
                              {"c", gap},
                              {"d", pushKeys},
                              {"e", comment("newest", 50)},
                              {"f", Json{{"userComment", 12}}}});
  CommonCommentsBloc bloc;
  const auto list = comments(statesUntil(bloc, isLoaded, LoadComments{"v7", false, false, false}).back());
  // A set leaves the order open here, because the place of a comment without a time is not fixed
  // by this test.
  std::set<std::string> texts;
  for (const auto& entry : list) texts.insert(entry.userComment.value_or(""));
  EXPECT_EQ(texts, (std::set<std::string>{"no time", "with a gap", "newest"}));
  for (const auto& entry : list)
    if (entry.key == "c") {
      ASSERT_TRUE(entry.replies);
      EXPECT_EQ(entry.replies->size(), 2u);
      EXPECT_EQ(entry.replies->at(1).userComment, "r2");
    }
  // Those with a time go newest first.
  std::vector<std::string> timed;
  for (const auto& entry : list)
    if (entry.postedAt) timed.push_back(*entry.userComment);
  EXPECT_EQ(timed, (std::vector<std::string>{"newest", "with a gap"}));
}

TEST_F(CommonCommentsBlocTest, ACommentGoesInUnderTheStudentAndComesBackThroughTheThread) {
  CommonCommentsBloc bloc;
  statesUntil(bloc, isLoaded, LoadComments{"v8", false, false, false});
  // White space writes nothing and says nothing.
  bloc.add(AddComment{"   ", "v8", false, false});
  // The write's answer and the thread's new snapshot may come in either order.
  std::vector<CommonCommentsState> states;
  auto subscription = bloc.stream().listen([&](const CommonCommentsState& state) { states.push_back(state); });
  bloc.add(AddComment{"Great lesson", "v8", false, false});
  std::vector<models::CommonCommentData> list;
  bool added = false;
  // All states so far are scanned again on every turn, so it doesn't matter whether CommentAdded
  // or the filled thread comes first. An empty thread doesn't count, as it may be a snapshot from
  // before the write.
  EXPECT_TRUE(loop.runUntil([&] {
    for (const auto& state : states) {
      added = added || std::holds_alternative<CommentAdded>(state);
      if (isLoaded(state) && !comments(state).empty()) list = comments(state);
    }
    return added && !list.empty();
  }));
  // One entry also proves that the blank comment was never stored.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].userComment, "Great lesson");
  EXPECT_EQ(list[0].userId, "42");
  EXPECT_TRUE(list[0].postedAt);
}

TEST_F(CommonCommentsBlocTest, RepliesShowTheFiftyLatestAndEachNewOneTakesTheNextIndex) {
  Json replies = Json::array();
  // Reply i has the time i + 1, so the fifty latest run from reply 59 down to reply 10.
  for (int i = 0; i < 60; ++i) replies.push_back({{"userComment", "reply " + std::to_string(i)}, {"postedAt", i + 1}, {"userId", "43"}});
  put("recordedComments/702/c1", {{"userComment", "question"}, {"postedAt", 1}, {"userId", "43"}, {"replies", replies}});
  auto isRepliesLoaded = [](const CommentRepliesState& state) { return std::holds_alternative<CommentRepliesLoaded>(state); };

  // Two separate blocs stand for two students, so neither can learn the next free index from the
  // other's state.
  CommentRepliesBloc first, second;
  auto shown = statesUntil(first, isRepliesLoaded, LoadReplies{"702", false, false, "c1"});
  const auto& list = std::get<CommentRepliesLoaded>(shown.back()).replies;
  ASSERT_EQ(list.size(), 50u);
  EXPECT_EQ(list.front().userComment, "reply 59");
  EXPECT_EQ(list.back().userComment, "reply 10");

  // Two students at the same moment: both stay, at 60 and 61.
  first.add(AddReply{"mine", "702", false, false, "c1"});
  second.add(AddReply{"also mine", "702", false, false, "c1"});
  EXPECT_TRUE(loop.runUntil([&] { return at("recordedComments/702/c1/replies").size() == 62; }));
  // Which of the two gets index 60 is open, so the texts are compared as a set. Had both taken the
  // same index, one would be lost and the size would stay at 61.
  const std::set<std::string> landed{at("recordedComments/702/c1/replies/60/userComment").get<std::string>(),
                                     at("recordedComments/702/c1/replies/61/userComment").get<std::string>()};
  EXPECT_EQ(landed, (std::set<std::string>{"mine", "also mine"}));
  EXPECT_EQ(at("recordedComments/702/c1/replies/0/userComment"), "reply 0");
}

TEST_F(CommonCommentsBlocTest, ARepliesSnapshotIsReadAsAListOrAMapByIndex) {
  // Only "a" and "c" are readable: the null, the entry with a text time and the plain string are
  // passed over one by one.
  const Json list = Json::array({Json{{"userComment", "a"}, {"postedAt", 1}}, nullptr, Json{{"userComment", "c"}, {"postedAt", 3}},
                                 Json{{"userComment", "text time"}, {"postedAt", "3"}}, "not a map"});
  // A part of a list that doesn't start at 0 can arrive as a map with the indexes as text keys,
  // and must give the same result as the list.
  const Json map = {{"10", {{"userComment", "a"}, {"postedAt", 1}}}, {"12", {{"userComment", "c"}, {"postedAt", 3}}}};
  for (const Json& value : {list, map}) {
    const auto replies = repliesOfSnapshot(value);
    ASSERT_EQ(replies.size(), 2u) << value.dump();
    EXPECT_EQ(replies[0].userComment, "c");
    EXPECT_EQ(replies[1].userComment, "a");
  }
  // A push id is not an index, so a map with such keys yields no replies, and neither does a null
  // snapshot.
  EXPECT_TRUE(repliesOfSnapshot(Json{{"-Npush", {{"userComment", "a"}}}}).empty());
  EXPECT_TRUE(repliesOfSnapshot(Json()).empty());
}

}  // namespace
}  // namespace app
