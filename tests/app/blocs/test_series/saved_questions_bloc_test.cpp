/*
 * Exercises the bloc that fetches the student's saved questions and announces removals and
 * refreshes. A fetch numbers the rows and leaves the same list in the shared configuration, while
 * a removal is announced without a toggle request of its own. Each test waits for the wanted state
 * and then checks it against the configuration or the server's log.
 */
#include "app/blocs/saved_questions/saved_questions_bloc.h"

#include <gtest/gtest.h>

#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using namespace std::chrono_literals;

class SavedQuestionsBlocTest : public testing::DashboardFixture {
 protected:
  SavedQuestionsBloc bloc{network};
};

TEST_F(SavedQuestionsBlocTest, TheFetchNumbersTheQuestionsAndBecomesTheAppsList) {
  auto states = statesUntil(bloc, seen<SavedQuestionsLoaded>(), LoadSavedQuestionsEvent{});
  EXPECT_TRUE(std::holds_alternative<SavedQuestionsLoading>(states.at(0)));
  const auto questions = ofKind<SavedQuestionsLoaded>(states).at(0).questions;
  ASSERT_EQ(questions.size(), 2u);
  // Numbering starts at 1 and follows the order of the list, so the second row, question 502, gets
  // number 2.
  EXPECT_EQ(questions[0].questionNumber, 1);
  EXPECT_EQ(questions[1].questionNumber, 2);
  EXPECT_EQ(questions[1].questionId, "502");
  EXPECT_EQ(config().savedQuestionsList, questions);
}

TEST_F(SavedQuestionsBlocTest, EmptyAndFailedFetches) {
  server.faults().set("/api/Test_Series/getSavedQuestions", {.kind = FaultKind::EmptyList, .status = 200});
  EXPECT_FALSE(ofKind<SavedQuestionsNoData>(statesUntil(bloc, seen<SavedQuestionsNoData>(), LoadSavedQuestionsEvent{})).empty());
  // Even a 2xx status fails the fetch when it is not 200, as this 201 shows.
  server.faults().set("/api/Test_Series/getSavedQuestions", {FaultKind::Envelope, 201, "Bookmarks are resting"});
  auto failed = ofKind<SavedQuestionsError>(statesUntil(bloc, seen<SavedQuestionsError>(), LoadSavedQuestionsEvent{}));
  EXPECT_FALSE(failed.at(0).message.empty());
}

TEST_F(SavedQuestionsBlocTest, RemovalsAndEveryRefreshAreNewStates) {
  // The removal event carries a whole question, so the list is fetched first to have a real one.
  auto questions = ofKind<SavedQuestionsLoaded>(statesUntil(bloc, seen<SavedQuestionsLoaded>(), LoadSavedQuestionsEvent{})).at(0).questions;
  auto removed = ofKind<RemovedFromBookmarked>(
      statesUntil(bloc, seen<RemovedFromBookmarked>(), RemoveSavedQuestionsEvent{questions.at(0)}));
  EXPECT_EQ(removed.at(0).question.questionId, "501");
  EXPECT_EQ(server.requestsTo("/api/Test_Series/toggleSaveQuestion").size(), 0u) << "the bookmark told the back-end";

  auto first = ofKind<RefreshedSavedQuestionState>(statesUntil(bloc, seen<RefreshedSavedQuestionState>(), RefreshSavedQuestionsEvent{}));
  // The loop's clock is moved on between the refreshes. Without a later timestamp the second state
  // could not pass the strict comparison below.
  loop.advance(5ms);
  auto second = ofKind<RefreshedSavedQuestionState>(statesUntil(bloc, seen<RefreshedSavedQuestionState>(), RefreshSavedQuestionsEvent{}));
  EXPECT_GT(second.at(0).timestamp, first.at(0).timestamp);
}

}  // namespace
}  // namespace app
