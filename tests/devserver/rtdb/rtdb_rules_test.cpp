/*
 * Checks which reads and writes the devserver's database rules allow, by the outcome code a client
 * gets back. One test writes as the signed-in student 42 and runs through a table of paths, the
 * other opens a second app that never signs in. Values a visitor may only read are first stored
 * through the fixture's admin connection.
 */
#include "tests/platform/firebase/database/database_fixture.h"

namespace devserver {
namespace {

using platform::firebase::DatabaseEvent;
using platform::firebase::FirebaseApp;
using platform::firebase::FirebaseDatabase;
using platform::firebase::FirebaseOptions;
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
  // The writes run in this order against one tree, so an accepted one is there for those after it:
  // m1 is stored with pinstatus "0" before the write of "1" straight to its pinstatus is tried.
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
      // A student's live message is never pinned by the student.
      {"youtubedata/L1/m1", Json{{"pinstatus", "0"}, {"userComment", "hi"}, {"userId", "42"}}, "succeeded"},
      {"youtubedata/L1/m2", Json{{"pinstatus", "1"}, {"userComment", "hi"}, {"userId", "42"}}, "permission-denied"},
      {"youtubedata/L1/m1/pinstatus", "1", "permission-denied"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureCode(db.ref(c.path).set(c.value)), c.outcome) << c.path;
}

// The sign-in screen asks whether to offer the guest button before anyone is signed in.
TEST_F(RulesTest, VisitorsReadOnlyThePublishedSwitches) {
  EXPECT_EQ(failureCode(admin().ref("data/ios").set(Json{{"guest_login", "1"}, {"guest_version", "1.0.0"}})), "succeeded");
  FirebaseOptions options{.apiKey = "sample-api-key", .appId = "1:1:web:1", .projectId = "brightfen-dev"};
  auto* app = wait(FirebaseApp::initializeApp("visitor", options));
  // An app under its own name holds no sign-in, so its database connection reaches the rules as a
  // visitor while admin() keeps its rights.
  auto& visitor = FirebaseDatabase::instanceFor(*app, server->rootUrl() + "rtdb/");
  EXPECT_EQ(wait(visitor.ref("data/ios/guest_login").get()).value(), "1");
  EXPECT_EQ(wait(visitor.ref("data/ios").get()).value()["guest_version"], "1.0.0");
  // The empty path is the root. data/iosx only shares its first letters with data/ios, so a rule
  // matched by text prefix would wrongly let it through.
  for (const char* path : {"data", "", "userLogins/42", "data/iosx", "helpChats/42"})
    EXPECT_EQ(failureCode(visitor.ref(path).get()), "permission-denied") << path;
  EXPECT_EQ(failureCode(visitor.ref("data/ios/guest_login").set("0")), "permission-denied");

  std::vector<Json> seen;
  auto watch = visitor.ref("data/ios/guest_login").onValue().listen([&](const DatabaseEvent& e) { seen.push_back(e.snapshot.value()); });
  ASSERT_TRUE(loop.runUntil([&] { return !seen.empty(); }));
  // Still "1", so the refused write of "0" above left the stored value alone.
  EXPECT_EQ(seen.front(), "1");
}

}  // namespace
}  // namespace devserver
