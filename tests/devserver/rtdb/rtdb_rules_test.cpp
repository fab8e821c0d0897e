#include "tests/platform/firebase/database/database_fixture.h"

namespace devserver {
namespace {

using platform::firebase::testing::Json;

class RulesTest : public platform::firebase::testing::DatabaseFixture {};

// Writes of student 42 that the rules must let through or refuse.
TEST_F(RulesTest, StudentsWriteOnlyWhatCarriesTheirOwnId) {
  auto& db = signedIn("42");
  const Json own = {{"userComment", "hi"}, {"userId", "42"}};
  const Json others = {{"userComment", "hi"}, {"userId", "43"}};
  struct Case {
    std::string path;
    Json value;
    std::string outcome;
  };
  const std::vector<Case> cases = {
      {"helpChats/42/chats/k1", own, "succeeded"},
      {"helpChats/43/chats/k1", own, "permission-denied"},
      {"recordedComments/v1/c1", own, "succeeded"},  // a comment on its own, replies and all
      {"recordedComments/v1/c2", others, "permission-denied"},
      {"recordedComments/v1/c1/replies/r1", own, "succeeded"},
      {"recordedComments/v1", Json{{"c9", own}}, "permission-denied"},  // above every comment
      {"feedComments/p1/c1", own, "succeeded"},
      {"data/live_quick_polls/L1/leaderboard/user_42", Json{{"score", 1}}, "succeeded"},
      {"data/live_quick_polls/L1/leaderboard/user_43", Json{{"score", 1}}, "permission-denied"},
      {"data/live_quick_polls/L1/active_poll", Json{{"question", "q"}}, "permission-denied"},
      {"LiveViewData/L1/43", true, "permission-denied"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureCode(db.ref(c.path).set(c.value)), c.outcome) << c.path;
}

}  // namespace
}  // namespace devserver
