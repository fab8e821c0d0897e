/*
 * Checks how a filled OMR sheet is marked against an answer key. Two helpers turn strings of
 * letters into a sheet and a key, which calculateResult sorts into correct, incorrect and
 * unattempted rows. Score, accuracy and the decimal form of marks are checked as separate
 * functions fed with the counts.
 */
#include <gtest/gtest.h>

#include "app/models/test_omr/omr_marking.h"

namespace app::models {
namespace {

// One character stands for one question, and '-' leaves it open. The question count must be set
// before initialize(), which lays out that many rows; attemptQuestion then takes an index from 0.
TestOmrModel sheet(const std::string& marks, double positive = 1, double negative = 0) {
  TestOmrModel test;
  test.questions = std::to_string(marks.size());
  test.positiveMarks = positive;
  test.negativeMarks = negative;
  test.initialize();
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i] != '-') test.attemptQuestion(i, std::string(1, marks[i]), 5);
  return test;
}

// A new key has no row list, so emplace() must create it before rows are added. Question numbers
// start at 1.
TestOmrSolutionModel key(const std::string& letters) {
  TestOmrSolutionModel model;
  model.data.emplace();
  for (std::size_t i = 0; i < letters.size(); ++i)
    model.data->push_back(TestOmrSolution{.questionNo = static_cast<std::int64_t>(i + 1), .solution = std::string(1, letters[i])});
  return model;
}

TEST(OmrMarkingTest, TheSheetIsSortedRowByRowAgainstTheKey) {
  // 6 right, 2 wrong, 2 left open, at +2 / -0.5.
  const TestOmrModel test = sheet("ABCDABCD--", 2, 0.5);
  // Rows 1 to 6 match; row 7 has C against D and row 8 D against C. The score is 6 * 2 - 2 * 0.5 =
  // 11.0, and the accuracy 6 of 8 answered, 75.00, so open rows do not lower it.
  const auto lists = calculateResult(test, key("ABCDABDCAB"));
  EXPECT_EQ(lists.correct.size(), 6u);
  EXPECT_EQ(lists.incorrect.size(), 2u);
  EXPECT_EQ(lists.unattempted.size(), 2u);
  EXPECT_EQ(lists.incorrect.at(0).questionNo, 7);
  EXPECT_EQ(decimalText(omrScore(test, 6, 2)), "11.0");
  EXPECT_EQ(omrAccuracy(6, 2), "75.00");
  EXPECT_EQ(correctAnswers(test, key("ABCDABDCAB")), 6);
}

TEST(OmrMarkingTest, AMarkedForReviewRowWithTheKeysLetterIsCorrect) {
  TestOmrModel test = sheet("A");
  (*test.testAttempt)[0].state = TestOmrAttemptState::markedForReview;
  EXPECT_EQ(calculateResult(test, key("A")).correct.size(), 1u);
}

TEST(OmrMarkingTest, RowsBeyondAShortKeyAndRowsWithoutALetterCountIncorrect) {
  const TestOmrModel test = sheet("ABC-");
  TestOmrSolutionModel shortKey = key("AB");
  // Row 2 now has a key row without a letter and row 3 has no key row at all. Both were answered,
  // so both count as incorrect; row 4 stays unattempted because it was left open.
  shortKey.data->at(1).solution.reset();
  const auto lists = calculateResult(test, shortKey);
  EXPECT_EQ(lists.correct.size(), 1u);
  ASSERT_EQ(lists.incorrect.size(), 2u);
  EXPECT_EQ(lists.incorrect.at(1).questionNo, 3) << "shown by its own number";
  EXPECT_FALSE(lists.incorrect.at(1).solution);
  ASSERT_EQ(lists.unattempted.size(), 1u);
  EXPECT_EQ(lists.unattempted.at(0).questionNo, 4);
  EXPECT_EQ(correctAnswers(test, shortKey), 1);
  EXPECT_EQ(correctAnswers(test, std::nullopt), 0);
  EXPECT_TRUE(calculateResult(test, TestOmrSolutionModel{}).correct.empty()) << "a key without rows scores nothing";
}

TEST(OmrMarkingTest, NoAnswerAtAllReadsAsNoAccuracyAndMarksKeepTheirDecimalForm) {
  // With nothing answered the share would be 0 / 0, so the result is fixed as "0.00".
  EXPECT_EQ(omrAccuracy(0, 0), "0.00");
  EXPECT_EQ(omrAccuracy(1, 2), "33.33");
  EXPECT_EQ(decimalText(1), "1.0");
  EXPECT_EQ(decimalText(0.25), "0.25");
  EXPECT_EQ(decimalText(-1.5), "-1.5");
  EXPECT_EQ(decimalText(3), "3.0");
}

}  // namespace
}  // namespace app::models
