/*
 * Checks the quiz scoring, answer-keeping and timing helpers on plain values, then drives the quiz
 * screens in a widget tester against the devserver. The screen tests share one pattern: open a
 * screen through the fixture, tap by text or key, wait for what the reply brings up, then read the
 * server's request log for what was sent and how often. Faults have to be set before the tap,
 * scroll or opening that sends the request they should hit. Route counts include the home route,
 * so 1 means that nothing lies on top of it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/helpers/quiz_helper.h"
#include "app/screens/quiz/daily_quiz.h"
#include "app/screens/quiz/daily_quiz_card.h"
#include "app/screens/quiz/quiz_overview.h"
#include "app/screens/quiz/quiz_questions_page.h"
#include "app/screens/quiz/quiz_solutions.h"
#include "app/screens/quiz_series/quiz_series.h"
#include "app/screens/test_series/test_series_subjects.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_views.h"
#include "platform/text/date_parse.h"
#include "tests/app/screens/quiz/quiz_screens_fixture.h"

namespace app::testing {
namespace {

using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;

// Builds a question as it stands after an attempt: answered("3", "1", "2", "1") has 3 as its right
// option, was answered with 1, is worth 2 marks and costs 1 when wrong. The chosen option passes
// through std::stoi, so text that does not start with a number throws.
models::QuizQuestionsData answered(const char* answer, const char* chosen, const char* correct, const char* negative) {
  models::QuizQuestionsData question;
  question.answer = answer;
  question.correctScore = correct;
  question.negativeScore = negative;
  return question.copyWith(std::stoi(chosen));
}

// The score is compared as text. Two right answers at 2 and a wrong one at 1 give 2 + 2 - 1 = 3,
// and a penalty written as -1 gives the same. Marks of 0, -3 and 1.5 each count as 1, which again
// makes 3. A penalty of 0.25 takes nothing off, and the total may fall below zero: five wrong
// answers at 1 give -5.
TEST(QuizScoreTest, RightAnswersAddTheirMarksAndWrongOnesTakeTheWholePenalty) {
  struct Case {
    const char* name;
    std::vector<models::QuizQuestionsData> answers;
    const char* score;
  } cases[] = {
      {"two right at 2, one wrong at 1", {answered("1", "1", "2", "1"), answered("2", "2", "2", "1"), answered("3", "1", "2", "1")}, "3"},
      {"the penalty's sign is ignored", {answered("1", "1", "2", "-1"), answered("2", "2", "2", "-1"), answered("3", "1", "2", "-1")}, "3"},
      {"a right answer counts at least 1", {answered("1", "1", "0", "0"), answered("1", "1", "-3", "0"), answered("1", "1", "1.5", "0")}, "3"},
      {"a fractional penalty costs nothing", {answered("1", "2", "1", "0.25")}, "0"},
      {"five wrong", std::vector<models::QuizQuestionsData>(5, answered("1", "2", "1", "1")), "-5"},
      {"nothing answered", {}, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuizOverview::_getScore(c.answers), c.score) << c.name;
}

// Recording a question again drops its earlier entry and puts the new one at the end. After
// question 1 with option 2, question 2 with option 1 and question 1 with option 3, the list holds
// question 2 first and then question 1 with "3". Matching goes by id, so both questions need one.
TEST(QuizAnswersTest, AQuestionAnsweredAgainCountsOnceWithItsLatestAnswer) {
  models::QuizQuestionsData first, second;
  first.id = "1";
  second.id = "2";
  QuizQuestions kept;
  recordQuizAnswer(kept, first, 2);
  recordQuizAnswer(kept, second, 1);
  recordQuizAnswer(kept, first, 3);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].id, "2");
  EXPECT_EQ(kept[1].selectedOption, "3");
}

// The current time is passed in, so the result does not depend on the machine's clock. A default
// QuizStatus means there is no notice and the quiz can be taken; the flag in the other two results
// tells an ended quiz (true) from one still to come (false).
TEST(QuizStatusTest, AQuizIsLiveInsideItsWindowAnnouncedBeforeAndEndedAfter) {
  auto at = [](const char* local) { return platform::parseIsoDateTime(local); };
  models::QuizTitlesData quiz;
  quiz.datetimestart = at("2026-12-01 10:00:00");
  quiz.datetimeend = at("2026-12-01 11:00:00");
  EXPECT_EQ(checkStatus(quiz, at("2026-12-01 10:30:00")), QuizStatus{});
  EXPECT_EQ(checkStatus(quiz, at("2026-12-01 09:00:00")), (QuizStatus{"Quiz will go live at 2026-12-01 10:00:00", false}));
  EXPECT_EQ(checkStatus(quiz, at("2026-12-01 11:01:00")), (QuizStatus{"Test has ended", true}));
  // Equal start and end mean no window at all. The time checked next is almost a day after both,
  // and would otherwise read as ended.
  quiz.datetimeend = quiz.datetimestart;
  EXPECT_EQ(checkStatus(quiz, at("2026-12-02 09:00:00")), QuizStatus{}) << "start equal to end";
  EXPECT_EQ(checkStatus(models::QuizTitlesData{}, at("2026-12-02 09:00:00")), QuizStatus{}) << "no window";
}

class QuizScreensTest : public QuizScreensFixture {
 protected:
  // Starts from a button because openQuiz needs a context from inside the navigator. The id is
  // captured by value since the builder can run again on a rebuild, after this call has returned.
  // The context is captured by reference, which relies on the button staying mounted as the home
  // route.
  void openById(const std::string& quizId) {
    open(engine::Builder([quizId](engine::BuildContext& context) -> engine::ViewRef {
      return engine::TextButton({.onPressed = [&context, quizId] { QuizHelper::openQuiz(context, quizId, "Sprint"); },
                                 .child = engine::Text("open")});
    }));
    tester->tap(text("open"));
  }
  // Options are numbered from 1 in their keys. One pump draws the new state without waiting for
  // anything else.
  void choose(int option) {
    tester->tap(byKey("quiz-option-" + std::to_string(option)));
    tester->pump();
  }
};

TEST_F(QuizScreensTest, AReansweredQuestionCountsOnceAndTheRankIsAskedOnce) {
  openById("901");
  ASSERT_TRUE(waitFor(text("Question 1 / 5"))) << tester->dumpTree();
  EXPECT_TRUE(tester->exists(text("Sprint")));
  EXPECT_EQ(tester->count(byType<QuizQuestionOptionCard>()), 4u) << "option 5 has neither text nor image";
  choose(1);
  EXPECT_TRUE(tester->exists(text("Solution : "))) << "opened by id, the solution always shows";
  // The first choice holds until Clear is tapped, so option 1 keeps the status it got from the
  // first tap.
  choose(2);
  EXPECT_EQ(dynamic_cast<const QuizQuestionOptionCard&>(tester->element(byKey("quiz-option-1")).view()).status, "2")
      << "a second tap changes nothing";
  tester->tap(text("Clear"));
  tester->pump();
  EXPECT_FALSE(tester->exists(text("Solution : ")));
  choose(2);
  // Two steps forward pass question 2 unanswered and land on question 3.
  tester->tap(byKey("quiz-forward"));
  tester->tap(byKey("quiz-forward"));
  tester->pump();
  ASSERT_TRUE(tester->exists(text("Question 3 / 5")));
  EXPECT_EQ(tester->count(byType<QuizQuestionOptionCard>()), 5u) << "option 5 is its picture";
  tester->tap(text("Submit"));
  ASSERT_TRUE(waitFor(text("Your Rank:"))) << tester->dumpTree();
  EXPECT_TRUE(tester->exists(text("2/5"))) << "question 1 once, answered right at the second try";
  // The last logged request is the one that belongs to this result. It carries marks of 1 while
  // the card reads 2/5, so the two figures are checked separately.
  EXPECT_EQ(server.requestsTo("/api/get/get_quiz_rank").back().at("marks"), "1");
  EXPECT_EQ(routeCount(), 2u) << "the result took the attempt's place";
  EXPECT_TRUE(tester->exists(text("View Solutions")));
  EXPECT_FALSE(tester->exists(text("Take another quiz")));
  // One pixel more in height is enough to force a new layout and rebuild.
  tester->setWindowSize({400, 801});
  tester->pumpAndSettle();
  EXPECT_EQ(asked("/api/get/get_quiz_rank"), 1u) << "a rebuild asks nothing";

  tester->tap(text("View Solutions"));
  ASSERT_TRUE(waitFor(text("Quiz Solutions")));
  EXPECT_TRUE(tester->exists(text("Question 1 / 5")));
  tester->tap(text("Prev"));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("Question 1 / 5")));
  // Four taps lead from question 1 to question 5; the other two check that Next stops there.
  for (int page = 0; page < 6; ++page) {
    tester->tap(text("Next"));
    tester->pumpAndSettle();
  }
  EXPECT_TRUE(tester->exists(text("Question 5 / 5"))) << "the last page stays";
}

TEST_F(QuizScreensTest, ADailyQuizOpensTitledByItsExamAndAFailedRankLeavesTheResultOffline) {
  open(std::make_shared<DailyQuiz>("Quiz"));
  ASSERT_TRUE(waitFor(text("Geometry Basics"))) << tester->dumpTree();
  EXPECT_TRUE(tester->exists(text("Latest")));
  // The test clock stands before every sample window: each quiz is still to come and offers
  // its attempt (the window itself is checked in the real window and the journey).
  EXPECT_EQ(tester->count(text("Attempt")), 5u);


  // An empty quiz: the loader closes with a message, nothing opens.
  tester->tap(text("Attempt").at(2));
  // Finder positions count from 0, so this was the third quiz, and the next tap takes the second.
  ASSERT_TRUE(waitFor(text("No data is available in this quiz !"))) << tester->dumpTree();
  EXPECT_FALSE(loaderShown());
  EXPECT_EQ(routeCount(), 1u);

  tester->tap(text("Attempt").at(1));
  ASSERT_TRUE(waitFor(text("Question 1 / 2"))) << tester->dumpTree();
  EXPECT_FALSE(loaderShown());
  EXPECT_TRUE(tester->exists(text("Maths"))) << "titled by the quiz's exam";
  choose(1);
  // The right option is marked even though option 1 was chosen and the quiz shows no solution
  // text.
  EXPECT_EQ(dynamic_cast<const QuizQuestionOptionCard&>(tester->element(byKey("quiz-option-2")).view()).isCorrectOption, true);
  EXPECT_FALSE(tester->exists(text("Solution : "))) << "this quiz shows no instant solution";

  // Set after the questions have loaded, so that just the rank request fails.
  server.faults().set("/api/get/get_quiz_rank", {FaultKind::Envelope, 500, "Ranks are resting"});
  tester->tap(text("Submit"));
  ASSERT_TRUE(waitFor(byType<Offline>())) << tester->dumpTree();
  tester->pumpAndSettle();
  // The blocs are provided above the navigator, so a state caused by the result page can also
  // reach the quiz list under it. The list must not answer the failed rank by closing a route or
  // showing its own error.
  EXPECT_EQ(routeCount(), 2u) << "the tab below closes nothing";
  EXPECT_TRUE(tester->exists(text("Overview")));
  EXPECT_FALSE(tester->exists(text("Unexpected error occurred while loading the quiz ! ")));
}

// Builds the result page directly with one right answer. The question has no marks set, and the
// right answer still counts 1, hence 1/1.
TEST_F(QuizScreensTest, TheResultOfADailyQuizLeadsBackToTheQuizzesAndHidesSolutionsTheQuizWithholds) {
  models::QuizTitlesData quiz;
  quiz.id = "905";
  quiz.showSolutions = "0";
  QuizQuestions questions(1);
  questions[0].id = "1";
  questions[0].answer = "2";
  open(std::make_shared<QuizOverview>(QuizQuestions{questions[0].copyWith(2)}, "1", "905", questions, true, quiz));
  ASSERT_TRUE(waitFor(text("Your Rank:")));
  EXPECT_TRUE(tester->exists(text("1/1")));
  EXPECT_FALSE(tester->exists(text("View Solutions")));
  tester->tap(text("Take another quiz"));
  ASSERT_TRUE(waitFor(text("Latest")));
  EXPECT_EQ(routeCount(), 1u);
}

TEST_F(QuizScreensTest, OneSubjectOpensTheSeriesTestsAndTwoTheSubjectList) {
  storeConfiguration([](ConfigurationModel&) {});  // the subjects screen waits for it
  open(std::make_shared<QuizSeries>("Quiz Series"));
  ASSERT_TRUE(waitFor(text("Quiz Series 1"))) << tester->dumpTree();
  tester->tap(text("Quiz Series 1"));
  ASSERT_TRUE(waitFor(text("Test Subjective"))) << tester->dumpTree();
  EXPECT_FALSE(loaderShown());
  EXPECT_TRUE(tester->exists(byType<MainQuizTitle>()));
  EXPECT_EQ(server.requestsTo("/api/get/test_titleV2").back().at("subject_id"), "7011");
  ASSERT_TRUE(waitFor(text("Essay: Climate and Cities")));
  // Back to the list first, as the second series is tapped there.
  tester->pageBack();
  tester->pumpAndSettle();

  tester->tap(text("Quiz Series 2"));
  ASSERT_TRUE(waitFor(byType<TestSeriesSubjects>())) << tester->dumpTree();
  EXPECT_TRUE(tester->exists(text("Logic")));
  EXPECT_EQ(routeCount(), 2u);
}

// The slow reply is set after the first page has arrived, so the second page stays in flight while
// the list is dragged away from its end and scrolled back. Reaching the end again must not send
// another request: one for each page makes 2.
TEST_F(QuizScreensTest, NoSecondPageIsAskedForWhileOneLoads) {
  open(std::make_shared<QuizSeries>("Quiz Series"), {400, 300});  // ten series fill more than the window
  ASSERT_TRUE(waitFor(text("Quiz Series 1")));
  ASSERT_EQ(asked("/api/get/quiz_test_series"), 1u);
  server.faults().set("/api/get/quiz_test_series", {FaultKind::Slow});
  tester->scrollToEnd(byKey("quiz-series-list"));
  ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(byType<engine::CircularProgressIndicator>()); }))
      << "the next page loads";
  tester->drag(byKey("quiz-series-list"), {0, 300});
  tester->scrollToEnd(byKey("quiz-series-list"));
  tester->pump();
  server.faults().clearAll();  // the page in flight answers, late and empty
  ASSERT_TRUE(tester->pumpUntil([&] { return !tester->exists(byType<engine::CircularProgressIndicator>()); }));
  tester->pumpAndSettle();
  EXPECT_EQ(asked("/api/get/quiz_test_series"), 2u) << "one request for the second page";
}

// At this height the first ten series leave nothing to scroll, so no scroll event can ask for more
// and the screen has to request the second page by itself.
TEST_F(QuizScreensTest, APageThatFitsTheWindowBringsTheNextOne) {
  open(std::make_shared<QuizSeries>("Quiz Series"), {400, 2400});
  ASSERT_TRUE(waitFor(text("Quiz Series 13"))) << "nothing to scroll, yet every series shows";
  EXPECT_EQ(asked("/api/get/quiz_test_series"), 2u);
}

TEST_F(QuizScreensTest, AFailedFirstPageShowsWhyInsteadOfSpinning) {
  // The list is requested as the screen opens, so the fault has to be in place before that.
  server.faults().set("/api/get/quiz_test_series", {FaultKind::Envelope, 500, "Quizzes are resting"});
  open(std::make_shared<QuizSeries>("Quiz Series"));
  EXPECT_TRUE(waitFor(text("Quizzes are resting"))) << tester->dumpTree();
}

}  // namespace
}  // namespace app::testing
