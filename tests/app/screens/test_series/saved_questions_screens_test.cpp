/*
 * Checks the list of saved questions and the page on which they are practised, against the
 * development server's two saved questions. The list is driven mostly by sending events to its
 * bloc, the practice page by tapping options and arrows. Both rest on the saved list in the app's
 * configuration: a refresh reads it, and the practice page is given a copy of it. That is why a
 * test waits for the first card before it uses that list.
 */
#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/screens/saved_questions/saved_question_page.h"
#include "app/screens/saved_questions/saved_questions_screen.h"
#include "tests/app/marked_screen.h"
#include "tests/app/screens/test_series/series_screens_fixture.h"

namespace app::testing {
namespace {

using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;

// Opens the list above a home page and reaches its bloc through the screen's own element, so
// bloc() needs the list screen to be in the tree. card() counts from 0 in the order found, and its
// reference cast throws if the view is of another type.
class SavedQuestionsScreensTest : public SeriesScreensFixture {
 protected:
  void openList() {
    open(std::make_shared<MarkedScreen>("Home"));
    moveTo(topContext(), std::make_shared<SavedQuestionsScreen>("Saved Questions"));
    tester->pumpAndSettle();
  }
  SavedQuestionsBloc& bloc() { return tester->element(byType<SavedQuestionsScreen>()).read<SavedQuestionsBloc>(); }
  const SavedQuestionCard& card(std::size_t index) const {
    return dynamic_cast<const SavedQuestionCard&>(tester->element(byType<SavedQuestionCard>().at(index)).view());
  }
};

TEST_F(SavedQuestionsScreensTest, UnSavingTakesEveryRowOfThatQuestionOffAndTheLastLeavesTheEmptyView) {
  openList();
  ASSERT_TRUE(waitFor(byType<SavedQuestionCard>()));
  ASSERT_EQ(tester->count(byType<SavedQuestionCard>()), 2u);
  // A copy, because the card it comes from is removed by the event.
  const auto first = card(0).question;
  bloc().add(RemoveSavedQuestionsEvent{first});
  tester->pumpAndSettle();
  ASSERT_EQ(tester->count(byType<SavedQuestionCard>()), 1u);
  EXPECT_EQ(card(0).question.questionId, "502");
  bloc().add(RemoveSavedQuestionsEvent{card(0).question});
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<NoData>()));
  EXPECT_EQ(noDataMessage(), "No Saved Questions");
}

// Shows that a refresh takes the app's list and not the server's: a row added locally turns two
// cards into three. It also separates two empty cases, as an empty list found by a refresh shows
// Offline, while removing the last question shows the empty view.
TEST_F(SavedQuestionsScreensTest, ARefreshReadsTheAppsListAndAnEmptyOneShowsOffline) {
  openList();
  ASSERT_TRUE(waitFor(byType<SavedQuestionCard>()));
  auto duplicated = config().savedQuestionsList;
  duplicated.push_back(duplicated.at(0));
  config().savedQuestionsList = duplicated;
  bloc().add(RefreshSavedQuestionsEvent{});
  tester->pumpAndSettle();
  EXPECT_EQ(tester->count(byType<SavedQuestionCard>()), 3u);
  // Removal goes by question and not by row: of three rows, the first and its duplicate go and one
  // stays.
  bloc().add(RemoveSavedQuestionsEvent{duplicated.at(0)});
  tester->pumpAndSettle();
  EXPECT_EQ(tester->count(byType<SavedQuestionCard>()), 1u) << "both rows of the question go";

  config().savedQuestionsList.clear();
  loop.advance(std::chrono::milliseconds(5));
  bloc().add(RefreshSavedQuestionsEvent{});
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<Offline>()));
}

TEST_F(SavedQuestionsScreensTest, FailuresAndAnEmptyBackEndSaySo) {
  // Set before the list opens, since opening it sends the request. A successful reply with no
  // entries must give the empty message.
  server.faults().set("/api/Test_Series/getSavedQuestions", {.kind = FaultKind::EmptyList, .status = 200});
  openList();
  ASSERT_TRUE(waitFor(byType<NoData>()));
  EXPECT_EQ(noDataMessage(), "No Saved Questions");
}

// Opens the practice page at a position counted from 0, so openAt(0) shows Question 1 / 2. Option
// keys count from 1.
class PracticePageTest : public SavedQuestionsScreensTest {
 protected:
  void openAt(int index) {
    openList();
    ASSERT_TRUE(waitFor(byType<SavedQuestionCard>()));
    moveTo(topContext(), std::make_shared<SavedQuestionPage>(
                             std::make_shared<std::vector<models::QuestionDetails>>(config().savedQuestionsList), index));
    tester->pumpAndSettle();
  }
  const SavedQuestionOptionCard& option(int number) const {
    return dynamic_cast<const SavedQuestionOptionCard&>(tester->element(byKey("saved-option-" + std::to_string(number))).view());
  }
};

// The statuses seen here are 0 for an option not chosen and 2 for a wrong choice. The right option
// is shown by its isCorrect flag and keeps status 0, even when tapped afterwards, because the
// first choice is final.
TEST_F(PracticePageTest, AWrongChoiceIsRedTheRightOneGreenAndTheSolutionShows) {
  openAt(0);
  EXPECT_TRUE(tester->exists(text("Question 1 / 2")));
  EXPECT_EQ(option(2).status, "0");
  EXPECT_FALSE(option(2).isCorrect) << "before a choice every option is plain";
  tester->tap(byKey("saved-option-1"));
  tester->pumpAndSettle();
  EXPECT_EQ(option(1).status, "2");
  EXPECT_TRUE(option(2).isCorrect);
  EXPECT_TRUE(tester->exists(byKey("saved-question-solution")));
  tester->tap(byKey("saved-option-2"));
  tester->pumpAndSettle();
  EXPECT_EQ(option(2).status, "0") << "later taps change nothing";

  // There is no earlier question to go to, but the press still resets this one: the solution
  // disappears.
  tester->tap(byKey("saved-question-back"));  // on the first question: stays, unanswered
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("Question 1 / 2")));
  EXPECT_FALSE(tester->exists(byKey("saved-question-solution")));
}

// The second question's answer names several options, so one tap cannot be judged: the option
// stays at 0 and no solution appears. Forward then has no next question and closes the page, one
// route fewer.
TEST_F(PracticePageTest, AnAnswerOfSeveralOptionsLeavesTheQuestionUnmarkedAndForwardOnTheLastCloses) {
  openAt(1);
  EXPECT_TRUE(tester->exists(text("Question 2 / 2")));
  tester->tap(byKey("saved-option-1"));
  tester->pumpAndSettle();
  EXPECT_EQ(option(1).status, "0");
  EXPECT_FALSE(tester->exists(byKey("saved-question-solution")));
  const auto before = routeCount();
  tester->tap(byKey("saved-question-forward"));
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), before - 1);
  EXPECT_TRUE(tester->exists(byType<SavedQuestionsScreen>()));
}

// An answer can be marked when the whole string is one option number. A list such as 1,3, a
// leading space, a word and 0 all give no result, the last because options count from 1.
TEST(SavedQuestionAnswers, OnlyOneWholeNumberMarks) {
  EXPECT_EQ(markableAnswer("2"), 2);
  for (const char* answer : {"1,3", "", " 2", "two", "0"}) EXPECT_FALSE(markableAnswer(answer)) << answer;
}

}  // namespace
}  // namespace app::testing
