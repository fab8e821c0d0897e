// Quizzes and subjective tests: the home's daily quiz to a live quiz, answered, and its result
// with the rank; then the quiz series to a series' subjective test answered in text; checked by
// the window and by what the devserver received.
#include "tests/journeys/home_strip.h"

namespace journeys {
namespace {

class QuizJourney : public HomeStripJourney {
 protected:
  // Back, screen by screen, until the home shows.
  void backHome() {
    for (int step = 0; step < 6 && !appears(ofType("Dashboard"), 3'000); ++step) key("Escape");
    waitFor(ofType("Dashboard"));
    settle();
  }
};

TEST_F(QuizJourney, ADailyQuizAnsweredToItsRankAndATypedSubjectiveAnswerSubmitted) {
  signIn();
  waitFor(ofType("Dashboard"));

  // The daily quiz: every exam's quizzes, the live one attempted.
  openTile("Daily Quiz");
  waitFor(text("Latest"));
  waitFor(text("Daily Maths Sprint"));
  waitFor(text("Test has ended"));
  shot("daily-quiz");
  EXPECT_EQ(requestsTo("/api/get/quiztitles").back().value("uniqueexam", "?"), "");
  click(text("Attempt"));
  waitFor(text("Question 1 / 5"));
  click(withKey("quiz-option-2"));
  waitFor(text("Solution : "));
  shot("quiz-answered");
  click(withKey("quiz-forward"));
  waitFor(text("Question 2 / 5"));
  click(withKey("quiz-option-1"));  // wrong: x is 5, option 3
  click(text("Submit"));
  waitFor(text("Your Rank:"));
  waitFor(text("1/5"));  // 2 for the right answer, 1 off for the wrong one
  waitFor(text("8/25"));
  shot("quiz-result");
  const auto rank = requestsTo("/api/get/get_quiz_rank").back();
  EXPECT_EQ(rank.value("quiz_id", ""), "901");
  EXPECT_EQ(rank.value("marks", ""), "2") << "two questions answered";
  EXPECT_EQ(rank.value("max_marks", ""), "5");
  click(text("Home"));
  waitFor(text("Daily Maths Sprint"));
  backHome();

  // The quiz series: a series of one subject opens its tests, the text test is answered.
  openTile("Quiz Series");
  waitFor(text("Quiz Series 1"));
  click(text("Quiz Series 1"));
  waitFor(text("Test Subjective"));
  reveal(text("Short Answers: Algebra"));
  shot("quiz-series-tests");
  const Shown title = waitFor(text("Short Answers: Algebra"));
  std::optional<Shown> attempt;
  for (const auto& shown : findAll(text("Attempt")))
    if (shown.screen.top() > title.screen.top() && (!attempt || shown.screen.top() < attempt->screen.top())) attempt = shown;
  if (!attempt) fail("the algebra test offers no attempt");
  clickOn(*attempt);
  waitFor(text("Download Assignment"));
  EXPECT_EQ(requestsTo("/api/get/test_subjective_by_id").back().value("id", ""), "4402");
  click(text("Upload Assignment"));
  click(withKey("subjective-solution"));
  type("x = 5 because 3x = 15");
  click(withKey("subjective-remarks"));
  type("Checked twice");
  reveal(text("Submit"));
  click(text("Submit"));
  waitFor(text("Paper submitted Successfully"));
  shot("subjective-submitted");
  const auto sent = requestsTo("/api/post/postsubjectivetest").back();
  EXPECT_EQ(sent.value("test_id", ""), "4402");
  EXPECT_EQ(sent.value("response_text", ""), "x = 5 because 3x = 15");
  EXPECT_EQ(sent.value("remarks", ""), "Checked twice");
  EXPECT_FALSE(requestsTo("/api/get/getsubjectivetestattempt").empty());
  backHome();
}

}  // namespace
}  // namespace journeys
