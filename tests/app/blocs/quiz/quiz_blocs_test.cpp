/*
 * Tests two blocs that share the dashboard fixture: one for daily quizzes and one for subjective
 * test attempts. Events go in through statesUntil(), which gathers states until the expected kind
 * appears, and the server's record of requests shows which parameters and headers were really
 * sent. Both suites hold empty answers apart from errors, and replace single replies with faults
 * to reach cases the sample data does not give.
 */
#include <gtest/gtest.h>

#include "app/blocs/daily_quiz/daily_quiz_bloc.h"
#include "app/blocs/subjective_test_attempt/subjective_test_attempt_bloc.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;

class DailyQuizBlocTest : public testing::DashboardFixture {
 protected:
  DailyQuizBloc bloc{network};
};

TEST_F(DailyQuizBlocTest, AnExamsQuizzesComeInTheServersOrderAndTheEmptyExamMeansAll) {
  auto states = statesUntil(bloc, seen<QuizTitlesLoaded>(), LoadQuizTitles{"-1", "Maths"});
  ASSERT_TRUE(std::holds_alternative<QuizTitlesLoading>(states.at(0)));
  const auto maths = ofKind<QuizTitlesLoaded>(states).at(0).quizzes;
  ASSERT_EQ(maths.size(), 3u);
  EXPECT_EQ(maths[0].title, "Daily Maths Sprint");
  // back() takes the newest request, so this has to be read before the next load.
  const auto asked = server.requestsTo("/api/get/quiztitles").back();
  EXPECT_EQ(asked.at("userid"), "101");
  EXPECT_EQ(asked.at("uniqueexam"), "Maths");
  // An empty exam lifts the filter: five quizzes in all, against three for Maths.
  EXPECT_EQ(ofKind<QuizTitlesLoaded>(statesUntil(bloc, seen<QuizTitlesLoaded>(), LoadQuizTitles{"-1", ""})).at(0).quizzes.size(), 5u);
  EXPECT_FALSE(ofKind<NoQuizTitles>(statesUntil(bloc, seen<NoQuizTitles>(), LoadQuizTitles{"-1", "History"})).empty());
}

TEST_F(DailyQuizBlocTest, QuestionsKeepTheTitleAskedForAndAnEmptyQuizHasNoData) {
  models::QuizTitlesData quiz;
  quiz.id = "901";
  // The title comes from the event, not from the quiz, whose own title is left unset here.
  auto loaded = ofKind<QuizQuestionsLoaded>(statesUntil(bloc, seen<QuizQuestionsLoaded>(), LoadQuizQuestions{"-1", "Maths", quiz}));
  ASSERT_EQ(loaded.at(0).questions.size(), 5u);
  EXPECT_EQ(loaded.at(0).title, "Maths");
  EXPECT_EQ(server.requestsTo("/api/get/quizquestion").back().at("quizid"), "901");
  quiz.id = "904";
  EXPECT_FALSE(ofKind<QuizQuestionsNoData>(statesUntil(bloc, seen<QuizQuestionsNoData>(), LoadQuizQuestions{"-1", "Maths", quiz})).empty());
}

TEST_F(DailyQuizBlocTest, AFailedRankHasItsOwnStateNotTheQuestionsError) {
  auto rank = ofKind<QuizRankLoaded>(statesUntil(bloc, seen<QuizRankLoaded>(), LoadQuizRank{"3", "5", "901"})).at(0).rank;
  EXPECT_EQ(rank.total, 25);
  const auto asked = server.requestsTo("/api/get/get_quiz_rank").back();
  // The user id is not part of the event; it is added from the signed-in session.
  EXPECT_EQ(asked.at("user_id"), "101");
  EXPECT_EQ(asked.at("marks"), "3");
  EXPECT_EQ(asked.at("max_marks"), "5");
  server.faults().set("/api/get/get_quiz_rank", {FaultKind::Envelope, 500, "Ranks are resting"});
  auto states = statesUntil(bloc, seen<QuizRankError>(), LoadQuizRank{"3", "5", "901"});
  // A questions error here would mean the rank failure was reported through the wrong state.
  EXPECT_TRUE(ofKind<QuizQuestionsError>(states).empty());
}

class SubjectiveTestAttemptBlocTest : public testing::DashboardFixture {
 protected:
  SubjectiveTestAttemptBloc bloc{network};
};

TEST_F(SubjectiveTestAttemptBlocTest, AnAttemptIsAskedInEnglishAndANoContentOrEmptyReplyMeansNone) {
  auto loaded = ofKind<SubjectiveTestAttemptLoaded>(
      statesUntil(bloc, seen<SubjectiveTestAttemptLoaded>(), LoadSubjectiveTestAttemptEvent{"4401"}));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_FALSE(loaded[0].reattempt);
  EXPECT_EQ(loaded[0].response.result->rank, 3);
  EXPECT_EQ(server.requestHeadersTo("/api/get/getsubjectivetestattempt").back().at("language"), "en");
  EXPECT_EQ(server.requestsTo("/api/get/getsubjectivetestattempt").back().at("userid"), "101");

  // Three ways to have no attempt. The first uses a test the user has not taken, the others use
  // test 4401, which has an attempt, so that the emptiness comes from the replaced reply.
  const std::pair<const char*, Fault> none[] = {
      {"no attempt yet", Fault{}},
      {"204", Fault{FaultKind::GivenBody, 204, "", ""}},
      {"an empty body", Fault{FaultKind::GivenBody, 200, "", ""}}};
  for (const auto& [name, fault] : none) {
    SCOPED_TRACE(name);
    if (fault.kind == FaultKind::GivenBody) server.faults().set("/api/get/getsubjectivetestattempt", fault);
    const std::string test = fault.kind == FaultKind::GivenBody ? "4401" : "4402";
    auto states = statesUntil(bloc, seen<SubjectiveTestAttemptNoData>(), LoadSubjectiveTestAttemptEvent{test});
    EXPECT_TRUE(ofKind<SubjectiveTestAttemptError>(states).empty());
  }
}

TEST_F(SubjectiveTestAttemptBlocTest, ARankSentAsTextIsAnErrorAndAReattemptKeepsTheAttempt) {
  // The rank is the text "3" where the loaded attempt above holds the number 3; the reader must
  // refuse it instead of converting.
  server.faults().set("/api/get/getsubjectivetestattempt",
                      {FaultKind::GivenBody, 200, "",
                       R"({"result": {"id": "1", "user_id": "101", "test_id": "4401", "attempt_datetime": "", "result_datetime": "", "rank": "3"}})"});
  EXPECT_FALSE(ofKind<SubjectiveTestAttemptError>(
                   statesUntil(bloc, seen<SubjectiveTestAttemptError>(), LoadSubjectiveTestAttemptEvent{"4401"}))
                   .empty());
  // The fault must go first, because the reattempt needs a response that really loaded.
  server.faults().clearAll();
  auto loaded = ofKind<SubjectiveTestAttemptLoaded>(
                    statesUntil(bloc, seen<SubjectiveTestAttemptLoaded>(), LoadSubjectiveTestAttemptEvent{"4401"}))
                    .at(0);
  // Two events are sent, so waiting for the first loaded state would stop too early; the predicate
  // waits for two.
  auto states = statesUntil(
      bloc, [](const auto& s) { return ofKind<SubjectiveTestAttemptLoaded>(s).size() == 2; },
      ReattemptSubjectiveTestEvent{loaded.response}, ReattemptSubjectiveTestEvent{loaded.response});
  ASSERT_EQ(states.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<SubjectiveTestAttemptLoading>(states[0]));
  // The response passes through unchanged and only the reattempt flag turns true. The second event
  // repeats the same pair of states, giving four.
  EXPECT_EQ(std::get<SubjectiveTestAttemptLoaded>(states[1]), (SubjectiveTestAttemptLoaded{loaded.response, true}));
  EXPECT_TRUE(std::holds_alternative<SubjectiveTestAttemptLoading>(states[2]));
  EXPECT_EQ(std::get<SubjectiveTestAttemptLoaded>(states[3]), (SubjectiveTestAttemptLoaded{loaded.response, true}));
}

}  // namespace
}  // namespace app
