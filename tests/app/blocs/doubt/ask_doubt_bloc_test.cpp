/*
 * Sends a picture question and an answer request through their two blocs and checks the states and
 * the request fields that result. Faults set on the devserver replace its normal answers, which
 * lets the tests tell a service that found nothing from one that failed. Each bloc is kept for a
 * whole test, so later loads also show that it recovers from the state before.
 */
#include <gtest/gtest.h>

#include "app/blocs/ask_doubt/ask_doubt_bloc.h"
#include "app/blocs/view_answers/view_answer_bloc.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;

class AskDoubtBlocTest : public testing::DashboardFixture {
 protected:
  // Both blocs use the network member of the base class, which is constructed before them.
  AskDoubtBloc ask{network};
  ViewAnswerBloc answers{network};
};

TEST_F(AskDoubtBlocTest, MatchesNoMatchesAndFailuresOfTheService) {
  auto loaded = statesUntil(ask, seen<AskDoubtLoaded>(), LoadApi{"http://pics.test/q.png"});
  EXPECT_TRUE(std::holds_alternative<AskDoubtLoading>(loaded.at(0)));
  EXPECT_EQ(ofKind<AskDoubtLoaded>(loaded).at(0).question.matchedQuestions->size(), 2u);
  EXPECT_EQ(server.requestsTo("/api/post/doubtnut_ask").back().at("image_url"), "http://pics.test/q.png");

  // The text stops inside the open data object. Each case adds its own matched_questions, or
  // nothing, and closes both objects with "}}".
  const std::string head = R"({"status": 200, "message": "ok", "data": {"question_id": "q", "ocr_text": "t", "question_image": "")";
  struct Case {
    const char* name;
    Fault fault;
    bool noData;
  };
  // Absent, null and empty matches all mean no data. A match lacking a field, a dropped connection
  // and any status here other than 200 are errors, and that includes 201.
  for (const Case& c : {Case{"matches absent", {FaultKind::GivenBody, 200, "", head + "}}"}, true},
                        Case{"matches null", {FaultKind::GivenBody, 200, "", head + R"(, "matched_questions": null}})"}, true},
                        Case{"matches empty", {FaultKind::GivenBody, 200, "", head + R"(, "matched_questions": []}})"}, true},
                        Case{"a match without resource_type",
                             {FaultKind::GivenBody, 200, "",
                              head + R"(, "matched_questions": [{"question_id": "a", "ocr_text": "b", "subject": "c", "chapter": "d"}]}})"},
                             false},
                        Case{"service lost", {FaultKind::Dropped}, false},
                        Case{"service error", {FaultKind::Envelope, 502, "Bad gateway"}, false},
                        Case{"another success", {FaultKind::Envelope, 201, "Made"}, false}}) {
    SCOPED_TRACE(c.name);
    server.faults().set("/api/post/doubtnut_ask", c.fault);
    // Waiting for either outcome lets a wrong one fail in the checks below instead of running out
    // the wait.
    auto states = statesUntil(ask, [](const auto& states) { return !ofKind<AskDoubtNoData>(states).empty() ||
                                                                   !ofKind<AskDoubtError>(states).empty(); },
                              LoadApi{"u"});
    // Together the two checks demand exactly one kind of outcome: the expected one present and the
    // other absent.
    EXPECT_EQ(!ofKind<AskDoubtNoData>(states).empty(), c.noData);
    EXPECT_EQ(!ofKind<AskDoubtError>(states).empty(), !c.noData);
  }
}

TEST_F(AskDoubtBlocTest, TheAnswerIsAskedWithTheParentAndTheMatch) {
  // The first id travels as parent_id and the second as question_id, so the two distinct values
  // would reveal a swap.
  auto loaded = statesUntil(answers, seen<ViewAnswerLoaded>(), LoadAnswer{"q-5001", "q-5002"});
  EXPECT_TRUE(std::holds_alternative<ViewAnswerLoading>(loaded.at(0)));
  EXPECT_EQ(ofKind<ViewAnswerLoaded>(loaded).at(0).answer.viewId, "v-9001");
  const auto sent = server.requestsTo("/api/post/doubtnut_view_answer").back();
  EXPECT_EQ(sent.at("parent_id"), "q-5001");
  EXPECT_EQ(sent.at("question_id"), "q-5002");

  // A status of 200 is not enough: an empty data object ends in the error state, not in an answer
  // with blank fields.
  server.faults().set("/api/post/doubtnut_view_answer", {FaultKind::GivenBody, 200, "", R"({"status": 200, "message": "ok", "data": {}})"});
  EXPECT_FALSE(ofKind<ViewAnswerError>(statesUntil(answers, seen<ViewAnswerError>(), LoadAnswer{"q-5001", "q-5002"})).empty());
}

}  // namespace
}  // namespace app
