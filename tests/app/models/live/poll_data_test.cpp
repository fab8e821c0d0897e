/*
 * Checks the two ways a poll is read: from a database node, where votes lie under one key per
 * option and are counted into a list, and from the record's own stored text, which holds the list
 * and total. Most cases patch one good node with update, which adds or overwrites keys.
 */
#include "app/models/live/poll_data.h"

#include <gtest/gtest.h>

#include "app/models/json.h"

namespace app::models {
namespace {

Json pollNode() { return Json::parse(R"({"totalOptions":2,"question":"Q?","options":["a","b"],"pollId":"p1","pollStatus":"1"})"); }

TEST(PollDataTest, CountsOnePerOptionIndexFromBothKeySpellings) {
  struct Case {
    Json extra;
    std::vector<std::int64_t> votes;
    std::int64_t total;
  };
  // Without any vote key the list stays empty instead of becoming {0, 0}; a single one fills it up
  // to totalOptions. In the last case index 0 gets 1 + 4 = 5 and index 1 gets 0, so the total is
  // 5.
  for (const Case& c : std::vector<Case>{
           {Json{{"option_0", 3}, {"option1", 2}}, {3, 2}, 5},
           {Json::object(), {}, 0},
           {Json{{"option_1", 2}}, {0, 2}, 2},                                   // a missing index counts 0 in its place
           {Json{{"option_0", 1}, {"option0", 4}, {"option_5", 9}}, {5, 0}, 5},  // both spellings add; beyond totalOptions: ignored
       }) {
    Json node = pollNode();
    node.update(c.extra);
    PollData poll = PollData::fromFirebaseData(node);
    EXPECT_EQ(poll.votes, c.votes) << c.extra.dump();
    EXPECT_EQ(poll.totalVotes, c.total);
    EXPECT_TRUE(poll.answers.empty());
    EXPECT_EQ(poll.pollId, "p1");
  }
}

TEST(PollDataTest, BadShapesFail) {
  for (const char* patch : {R"({"totalOptions":"2"})", R"({"question":null})", R"({"options":"a"})",
                            R"({"answer":["1"]})", R"({"option_0":"3"})", R"({"pollId":5})"}) {
    Json node = pollNode();
    node.update(Json::parse(patch));
    EXPECT_THROW(PollData::fromFirebaseData(node), JsonReadError) << patch;
  }
  EXPECT_THROW(PollData::fromJson("[1]"), JsonReadError);
  // These three keys are well typed but are not enough for the stored form.
  EXPECT_THROW(PollData::fromJson(R"({"totalOptions":2,"question":"Q","options":[]})"), JsonReadError);
}

TEST(PollDataTest, StoredFormRoundTripsWithoutIdAndStatus) {
  Json node = pollNode();
  node["answer"] = Json::array({1});
  node["option_0"] = 3;
  PollData poll = PollData::fromFirebaseData(node).copyWith(1);
  EXPECT_EQ(poll.toJson(),
            R"({"totalOptions":2,"question":"Q?","options":["a","b"],"votes":[3,0],"totalVotes":3,"answers":[1],"selectedOptionIndex":1})");
  PollData back = PollData::fromJson(poll.toJson());
  // This equality looks at question and options alone, so the chosen option and the answers are
  // checked one by one below.
  EXPECT_EQ(back, poll);
  EXPECT_EQ(back.selectedOptionIndex, 1);
  EXPECT_EQ(back.answers, (std::vector<std::int64_t>{1}));
  EXPECT_FALSE(back.pollId);
  EXPECT_FALSE(back.pollStatus);
}

TEST(PollDataTest, EqualityIsQuestionAndOptionsOnly) {
  PollData shown = PollData::fromFirebaseData(pollNode());
  PollData counted = shown;
  counted.votes = {9};
  counted.totalVotes = 9;
  EXPECT_EQ(counted, shown);
  PollData reworded = shown;
  reworded.options[1] = "c";
  EXPECT_NE(reworded, shown);
  PollData voted = shown.copyWith(1);
  EXPECT_EQ(voted.selectedOptionIndex, 1);
  // copyWith changes only the copy, so the poll it was called on still has no choice.
  EXPECT_FALSE(shown.selectedOptionIndex);
  EXPECT_EQ(voted.pollId, "p1");
}

}  // namespace
}  // namespace app::models
