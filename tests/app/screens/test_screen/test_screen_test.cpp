/*
 * Drives the test-taking screen in a simulated window and checks how an attempt moves, records
 * answers, resumes and is left. The tests start from a sample paper of five questions, with
 * questions 1 to 3 in the first section, change the fields under test and open the screen. They
 * then press controls found by text, tooltip or HTML content. Results are read in two places: the
 * labels on the page, and the states of the blocs, where the answer paper, the attempted flags and
 * the translation switch are kept. A press that changes a bloc is generally followed by settle()
 * before that state is read.
 */
#include <gtest/gtest.h>

#include "app/helpers/page_route.h"
#include "app/helpers/leave_attempt_dialog.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/test_screen/attempt_moves.h"
#include "engine/nav/key_actions.h"
#include "app/ui/state_views.h"
#include "tests/app/screens/test_screen/test_screen_fixture.h"

namespace app {
namespace {

using engine::find::text;
using engine::find::textContaining;
using testing::TestScreenFixture;

using TestScreenTest = TestScreenFixture;

// Three routes out of the section are tried from question 3: the arrow, Save & Next and the other
// section's pill. Each must show the switch message and leave the question where it was.
TEST_F(TestScreenTest, ASectionTimedTestMovesFreelyWithinASectionAndNeverAcrossIt) {
  auto test = sampleTest();
  // One time per section, joined by a plus, is what makes the paper section-timed; the tests that
  // move freely through the whole paper use a single number such as 20.
  test.time = value("30+30");
  openAndWait(test);
  EXPECT_FALSE(tester->exists(withTooltip("Previous question"))) << "question 1 has no previous arrow";

  press(withTooltip("Next question"));
  EXPECT_EQ(questionShown(), "Question: 2/5");
  press(text("Save & Next"));
  EXPECT_EQ(questionShown(), "Question: 3/5");

  // Question 3 ends the first section.
  press(withTooltip("Next question"));
  EXPECT_TRUE(shows(kSectionSwitchMessage));
  press(text("Save & Next"));
  EXPECT_TRUE(shows(kSectionSwitchMessage));
  press(text("Reasoning"));
  EXPECT_TRUE(shows(kSectionSwitchMessage));
  EXPECT_EQ(questionShown(), "Question: 3/5");
  EXPECT_EQ(currentNumber(), 3);

  // Going back inside the section still works after the three refusals, so a refusal must not
  // block later moves.
  press(withTooltip("Previous question"));
  EXPECT_EQ(questionShown(), "Question: 2/5");
}

// The rule applies to the arrows in both directions. Save & Next leaves question 1 unanswered and
// still reaches question 2, where both arrows are refused until an option is chosen.
TEST_F(TestScreenTest, AMandatoryAttemptHoldsTheArrowsButNotSaveAndNext) {
  auto test = sampleTest();
  test.time = value("20");
  test.attemptMandatory = value("1");
  openAndWait(test);
  press(text("Save & Next"));
  EXPECT_EQ(questionShown(), "Question: 2/5");
  press(withTooltip("Next question"));
  EXPECT_TRUE(shows("Please attempt the current question"));
  EXPECT_EQ(questionShown(), "Question: 2/5");
  press(withTooltip("Previous question"));
  EXPECT_TRUE(shows("Please attempt the current question"));

  press(htmlText("13"));  // an option of "Which of these numbers are prime?"
  // The arrow depends on the answer having been recorded, so the tap is settled before the arrow
  // is pressed.
  settle();
  press(withTooltip("Next question"));
  EXPECT_EQ(questionShown(), "Question: 3/5");
}

// On question 5 the next arrow is gone, while Save & Next and Mark & Next remain but do not move.
// Mark & Next still has its other effect there: the question is marked.
TEST_F(TestScreenTest, OnThePapersLastQuestionNothingMovesPastIt) {
  auto test = sampleTest();
  test.time = value("20");
  openAndWait(test);
  // Starting on question 1, four presses lead through 2, 3 and 4 to question 5.
  for (int i = 0; i < 4; ++i) press(text("Save & Next"));
  EXPECT_EQ(questionShown(), "Question: 5/5");
  EXPECT_FALSE(tester->exists(withTooltip("Next question")));
  press(text("Save & Next"));
  EXPECT_EQ(currentNumber(), 5);
  press(text("Mark & Next"));
  settle();
  EXPECT_EQ(currentNumber(), 5) << "an unrestricted test marks the last question and stays";
  const auto& paper = std::get<TestPaperLoaded>(bloc<TestPaperBloc>().state()).answerPaper;
  // The last question was never answered, so 3 is the state of a question marked without an
  // answer. An answered one has 2, and a cleared one 1, as the Clear Response test shows.
  EXPECT_EQ(paper.testSections.back().questions.back().state, 3);
}

// Marking moves on from question 2 to 3 as usual, but at question 3 it meets the same section
// limit as Save & Next.
TEST_F(TestScreenTest, MarkAndNextInASectionTimedTestStaysInTheSection) {
  openAndWait(sampleTest());  // 10+10
  press(text("Save & Next"));
  press(text("Mark & Next"));
  settle();
  EXPECT_EQ(questionShown(), "Question: 3/5");
  press(text("Mark & Next"));
  EXPECT_TRUE(shows(kSectionSwitchMessage));
  EXPECT_EQ(currentNumber(), 3);
}

// Clearing must undo the answer in two blocs: the paper's question goes from state 2 back to 1,
// and the flag in IsAttemptedBloc drops to false. A change that updates one without the other
// fails here.
TEST_F(TestScreenTest, ClearResponseUnselectsAndUnmarksTheQuestion) {
  openAndWait(sampleTest());
  press(text("Save & Next"));
  press(htmlText("13"));
  settle();
  // Returns a copy taken from the bloc's state at the time of the call, so calling it again after
  // a press sees the new paper. Indexes count from 0: section 0, question 1 is the paper's
  // question 2, as is flag 1 below.
  auto question2 = [&] { return std::get<TestPaperLoaded>(bloc<TestPaperBloc>().state()).answerPaper.testSections[0].questions[1]; };
  EXPECT_EQ(question2().state, 2);
  EXPECT_TRUE(std::get<IsQuestionAttemptedState>(bloc<IsAttemptedBloc>().state()).attemptedFlags.at(1));
  press(text("Clear Response"));
  settle();
  EXPECT_EQ(question2().state, 1);
  EXPECT_FALSE(question2().isAnswered());
  EXPECT_FALSE(std::get<IsQuestionAttemptedState>(bloc<IsAttemptedBloc>().state()).attemptedFlags.at(1));
}

TEST_F(TestScreenTest, APaperThatCannotLoadShowsItsError) {
  auto test = sampleTest();
  test.fromTestMaker = true;  // the sample back-end generates no practice tests
  // Plain open() is used because no question will appear to wait for; the wait is for the error
  // view instead.
  open(test);
  ASSERT_TRUE(pumpUntilShown(engine::find::byType<NoData>()));
  EXPECT_TRUE(tester->exists(engine::find::byType<engine::SnackBar>())) << "the error is also shown as a message";
  EXPECT_FALSE(tester->exists(textContaining("Question: ")));
}

// Covers the path from the answer dialog to the question page: the field drops the x from 1x2,
// Save puts 12 on the page, and turning the translation on must not hide it.
TEST_F(TestScreenTest, TheTypedAnswerIsWrittenInItsDialogAndShownWithTheTranslationOn) {
  openAndWait(sampleTest());
  press(text("Write your answer"));
  ASSERT_TRUE(tester->exists(engine::find::byType<engine::TextField>()));
  tester->enterText(engine::find::byType<engine::TextField>(), "1x2");  // letters are refused
  press(text("Save"));
  settle();
  EXPECT_TRUE(tester->exists(text("12")));

  // The Hindi paper has as many questions: the switch is offered.
  ASSERT_TRUE(tester->exists(engine::find::byType<engine::Image>()));
  // The button carries no text, so it is recognised by its image asset. The cast gives null for a
  // view that is not an image, which the predicate then passes over.
  press(engine::find::byPredicate("translation button", [](const engine::Element& e) {
    auto* image = dynamic_cast<const engine::Image*>(&e.view());
    return image && image->location == "assets/images/translation.png";
  }));
  settle();
  // The alternative is checked before its flag is read, because std::get throws when the variant
  // holds another state.
  EXPECT_TRUE(std::holds_alternative<IsTranslatedState>(bloc<TranslationQuestionBloc>().state()));
  EXPECT_TRUE(std::get<IsTranslatedState>(bloc<TranslationQuestionBloc>().state()).isTranslated);
  EXPECT_TRUE(tester->exists(text("12"))) << "the untranslated answer stays shown";
}

// Finds the language switch by its asset path, for tapping it and for checking that it is absent.
engine::Finder translationButton() {
  return engine::find::byPredicate("translation button", [](const engine::Element& e) {
    auto* image = dynamic_cast<const engine::Image*>(&e.view());
    return image && image->location == "assets/images/translation.png";
  });
}

// The translation bloc is shared by successive screens, so a language chosen in one test could
// leak into the next. The first test is left translated on purpose; the second must start with the
// switch offered but off, and the third, which has no second paper, must offer none.
TEST_F(TestScreenTest, TheNextTestStartsInTheFirstLanguageAndWithoutASwitchWhenItHasNoTranslation) {
  openAndWait(sampleTest());
  settle();
  press(translationButton());
  ASSERT_TRUE(std::get<IsTranslatedState>(bloc<TranslationQuestionBloc>().state()).isTranslated);
  // Replaces the current test screen with one for the given test. The ASSERT inside ends just this
  // lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test too.
  auto next = [&](models::TestTitleData test) {
    tester->navigator()
        .pushReplacement(pageRoute(std::make_shared<TestScreen>(TestScreenOptions{.testTitleData = std::move(test), .subjectId = "311"})))
        .ignore();
    // The route change is finished before the wait below, since the screen being replaced may also
    // stand at question 1 and could satisfy it.
    tester->pumpAndSettle();
    ASSERT_TRUE(pumpUntilShown(textContaining("Question: 1/")));
    settle();
  };
  ASSERT_NO_FATAL_FAILURE(next(sampleTest()));
  EXPECT_TRUE(std::holds_alternative<TranslationEnabled>(bloc<TranslationQuestionBloc>().state())) << "offered, not on";
  press(translationButton());
  EXPECT_TRUE(std::get<IsTranslatedState>(bloc<TranslationQuestionBloc>().state()).isTranslated) << "the first tap turns it on";

  auto untranslated = sampleTest();
  untranslated.testQuestionsUrl2 = value("");
  ASSERT_NO_FATAL_FAILURE(next(untranslated));
  EXPECT_TRUE(std::holds_alternative<TranslationDisabled>(bloc<TranslationQuestionBloc>().state()));
  EXPECT_FALSE(tester->exists(translationButton()));
}

// Leaves an attempt without submitting and opens the same test again. Position, chosen option,
// question state, time spent and time left must all come back.
TEST_F(TestScreenTest, AnAttemptLeftUnsubmittedResumesAtItsQuestionWithItsAnswersAndTime) {
  openAndWait(sampleTest());
  press(text("Save & Next"));
  press(htmlText("13"));
  press(text("Save & Next"));
  // Five simulated seconds pass on question 3. The check at the end asks for at least 4, which
  // leaves room for a tick not yet counted.
  tester->pump(std::chrono::seconds(5));
  settle();
  ASSERT_EQ(questionShown(), "Question: 3/5");
  // Read before the tester is destroyed, because the label goes with it.
  const std::string left = timeLeft();
  tester.reset();  // the program gone, nothing submitted

  open(sampleTest());
  ASSERT_TRUE(pumpUntilShown(textContaining("Question: 3/"))) << tester->dumpTree();
  settle();
  EXPECT_EQ(questionShown(), "Question: 3/5");
  const std::string resumed = timeLeft();
  // The clock may tick while the paper reopens, so seven characters may suffice: 00:09:54 and
  // 00:09:52 both begin with 00:09:5 and count as equal.
  EXPECT_TRUE(resumed == left || resumed.substr(0, 7) == left.substr(0, 7)) << resumed << " after " << left;
  const auto& paper = std::get<TestPaperLoaded>(bloc<TestPaperBloc>().state()).answerPaper;
  const auto& second = paper.testSections.at(0).questions.at(1);
  EXPECT_EQ(second.state, 2);
  EXPECT_TRUE(std::any_of(second.options.begin(), second.options.end(), [](const models::Option& o) { return o.selected; }));
  EXPECT_GE(paper.testSections.at(0).questions.at(2).timeConsumed, 4) << "the seconds on the question shown";
}

// Both keys must lead to the same question, and STAY must return to question 2 with its answer.
// The second key is pressed in the same attempt, so it also shows that leaving can be asked again
// after a first STAY.
TEST_F(TestScreenTest, EscapeAndAltLeftAskBeforeLeavingAndStayingKeepsTheAnswer) {
  openAndWait(sampleTest());
  press(text("Save & Next"));
  press(htmlText("13"));
  for (auto key : {engine::KeyAction::dismiss, engine::KeyAction::back}) {
    ASSERT_TRUE(tester->pressKey(key));
    settle();
    ASSERT_TRUE(tester->exists(text(UIHelper::kLeaveAttemptQuestion))) << static_cast<int>(key);
    press(text("STAY"));
    tester->pumpAndSettle();
    EXPECT_FALSE(tester->exists(text(UIHelper::kLeaveAttemptQuestion)));
    EXPECT_EQ(questionShown(), "Question: 2/5");
    const auto& paper = std::get<TestPaperLoaded>(bloc<TestPaperBloc>().state()).answerPaper;
    EXPECT_EQ(paper.testSections[0].questions[1].state, 2) << "the answer stays";
  }
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Both switches are strings, with 1 for on. Letters must replace the numbers rather than stand
// beside them, hence the check that 1. is absent.
TEST_F(TestScreenTest, TheConfigurationLabelsOptionsByLetterAndAddsSubmitTestToTheStatsRow) {
  auto configuration = std::make_shared<ConfigurationModel>();
  configuration->testRemoteConfig.APLHABETIC_TEST_OPTIONS = "1";
  configuration->testRemoteConfig.SHOW_SUBMIT_IN_BOTTOM = "1";
  openAndWait(sampleTest(), configuration);
  press(engine::find::text("Save & Next"));
  EXPECT_TRUE(tester->exists(htmlText("A.")));
  EXPECT_TRUE(tester->exists(htmlText("D.")));
  EXPECT_FALSE(tester->exists(htmlText("1.")));
  press(engine::find::text("Submit Test"));
  // The attempt is one route and the confirmation pushed over it the second.
  EXPECT_EQ(tester->navigator().routes().size(), 2u) << "the submission confirmation";
}

// The counterpart of the test above: a configuration left at its defaults gives numbered options
// and no submit button in the row.
TEST_F(TestScreenTest, WithoutTheSwitchesOptionsAreNumberedAndThereIsNoSubmitInTheStatsRow) {
  openAndWait(sampleTest(), std::make_shared<ConfigurationModel>());
  press(engine::find::text("Save & Next"));
  EXPECT_TRUE(tester->exists(htmlText("1.")));
  EXPECT_FALSE(tester->exists(engine::find::text("Submit Test")));
}

}  // namespace
}  // namespace app
