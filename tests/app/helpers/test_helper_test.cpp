#include "app/helpers/test_helper.h"

#include <gtest/gtest.h>

#include "app/models/json.h"
#include "platform/text/format_error.h"
#include "tests/app/models/tests/question_rows.h"

namespace app {
namespace {

using models::Json;
using testing::questionRow;

TEST(TestHelperTest, TypedAnswersAreJudgedAsRangesListsNumbersOrWords) {
  struct Case {
    const char* expected;
    std::optional<std::string> typed;
    bool right;
  };
  const Case cases[] = {
      // ranges, both ends included; the first range counts
      {"((2.5,3))", "2.75", true},
      {"((2.5,3))", "3", true},
      {"((2.5,3))", "2.5", true},
      {"((2.5,3))", "3.01", false},
      {"answer ((1,2)) or ((5,6))", "5", false},
      {"((1,2))", "paris", false},
      // lists, an empty item skipped
      {"[[4,8,15]]", "8", true},
      {"[[4,8,15]]", "9", false},
      {"[[4,8,15]]", "8.0", true},
      {"[[4,,8]]", "8", true},
      {"[[4,,8]]", "5", false},
      // numbers in their forms
      {"5.00", "5", true},
      {"5", "05", true},
      {"5", " 5 ", true},
      {"-2.5", "-2.50", true},
      {"5", "five", false},
      {"5", "6", false},
      {"paris", "5", false},
      // words, without case and surrounding blanks; exact once the expected text is a number or form
      {"paris", "  Paris ", true},
      {"New Delhi", "new delhi", true},
      {"5", " 5x", false},
      {"[[4,8]]", "[[4,8]]", true},
      {"[[4,8]]", "[[4, 8]]", false},
      // nothing typed
      {"12", "", false},
      {"12", "   ", false},
      {"12", std::nullopt, false},
  };
  const TestHelper helper;
  for (const auto& c : cases)
    EXPECT_EQ(helper.isCorrectSubjectiveAnswer(c.expected, c.typed), c.right)
        << "expected " << c.expected << ", typed " << c.typed.value_or("(none)");
}

TEST(TestHelperTest, TestTimesWithPlusAndCommaAreTimedPerSection) {
  struct Case {
    const char* time;
    std::int64_t minutes;
    bool restricted;
  };
  const Case cases[] = {{"60", 60, false}, {"30+30+", 60, true}, {"20,40", 60, true},
                        {"10+10", 20, true}, {"+15", 15, true},  {" 45 ", 45, false}};
  const TestHelper helper;
  for (const auto& c : cases) {
    EXPECT_EQ(helper.getTotalTestTime(c.time), c.minutes) << c.time;
    EXPECT_EQ(helper.isTestRestricted(c.time), c.restricted) << c.time;
  }
  for (const char* unreadable : {"20,,40", "20,40,", "1.5", "sixty", "", "10+x"})
    EXPECT_THROW(helper.getTotalTestTime(unreadable), platform::FormatError) << unreadable;
}

TEST(TestHelperTest, SecondsAreWrittenAsAShortClock) {
  const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},          {7, "7"},          {45, "45"},
                                                        {60, "01:00"},     {65, "01:05"},     {3599, "59:59"},
                                                        {3600, "01:00:00"}, {3605, "01:00:05"}, {36000, "10:00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(TestHelper().secondsToMinutes(seconds), text) << seconds;
}

TEST(TestHelperTest, OptionsRunToTheFirstPairWithNeitherTextNorImage) {
  const TestHelper helper;
  Json row = questionRow("q1", "A", {"One", "", "Three"}).toJson();
  auto options = helper.getOptionsList(row);
  ASSERT_EQ(options.size(), 1u) << "option 3 is not read after the gap";
  EXPECT_EQ(options[0].toJson(), (Json{{"option", "One"}, {"option_image", ""}, {"option_number", 1}, {"optionval", ""},
                                       {"selected", false}}));

  row["option_image_2"] = "https://img.example/2.png";
  row["option_3"] = nullptr;
  row["option_image_3"] = "https://img.example/3.png";
  options = helper.getOptionsList(row);
  ASSERT_EQ(options.size(), 3u) << "pictures without a text stay";
  EXPECT_EQ(options[1].option.json(), "");
  EXPECT_EQ(options[2].optionNumber, 3);

  Json full = questionRow("q2", "A", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}).toJson();
  EXPECT_EQ(helper.getOptionsList(full).size(), 10u);
  row["option_3"] = "";
  EXPECT_EQ(helper.getQuestionDetailsList({models::TestQuestionPaperResponse::fromJson(row)}, 1)[0].options, options)
      << "a paper row reads the same";
}

TEST(TestHelperTest, PaperRowsBecomeUnansweredQuestionsNumberedOnFromTheFirst) {
  auto rows = std::vector{questionRow("q1", "A"), questionRow("q2", "A")};
  const auto questions = TestHelper().getQuestionDetailsList(rows, 7);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[1].questionNumber, 8);
  EXPECT_EQ(questions[1].questionId, "q2");
  EXPECT_EQ(questions[1].state, 1);
  EXPECT_EQ(questions[1].solutionText, "because");
  EXPECT_FALSE(questions[1].solutionHeading) << "only the solution text comes with a paper question";
  EXPECT_EQ(questions[1].testId, "t1");
}

TEST(TestHelperTest, AGeneratedQuestionKeepsItsOptionNumbersAndEverySolutionField) {
  auto row = questionRow("g1", "9", {"", "Two", "", "Four", "Five", "Six"});
  const auto q = TestHelper().convertToQuestionDetails(row, 4);
  std::vector<std::int64_t> numbers;
  for (const auto& option : q.options) {
    numbers.push_back(option.optionNumber);
    EXPECT_EQ(option.optionval, option.option);
  }
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 4, 5})) << "option 1 always; 6 never";
  EXPECT_EQ(q.state, 0);
  EXPECT_EQ(q.questionNumber, 4);
  EXPECT_EQ(q.solutionHeading, "Why");
  EXPECT_EQ(q.solutionVideo, "");
}

models::TestAnswerPaper pagedPaper() {
  // Sections A (1-3), B (4-5), then A again (6-7) with an answer limit of 2.
  const TestHelper helper;
  models::TestAnswerPaper paper;
  auto section = [&](const char* id, std::int64_t first, int count, std::int64_t limit) {
    models::TestAnswerSection s;
    s.sectionId = id;
    s.maxQuestion = limit;
    std::vector<models::TestQuestionPaperResponse> rows;
    for (int i = 0; i < count; ++i) rows.push_back(questionRow("q" + std::to_string(first + i), id));
    s.questions = helper.getQuestionDetailsList(rows, first);
    return s;
  };
  paper.testSections = {section("A", 1, 3, 2), section("B", 4, 2, -1), section("A", 6, 2, 2)};
  return paper;
}

TEST(TestHelperTest, SectionScansFindTheQuestionsSection) {
  const auto paper = pagedPaper();
  const TestHelper helper;
  EXPECT_EQ(helper.getTestSectionIdFromCurrentQuestion(4, paper), "B");
  EXPECT_EQ(helper.getTestSectionIdFromCurrentQuestion(9, paper), "");
  EXPECT_FALSE(helper.getTestSectionFromCurrentQuestion(0, paper));
  EXPECT_EQ(helper.getTestSectionFromCurrentQuestion(6, paper)->questions.front().questionNumber, 6) << "the later A";

  struct Case {
    std::int64_t number;
    bool forward;
    bool changed;
  };
  for (auto c : {Case{2, true, false}, Case{3, true, true}, Case{4, false, true}, Case{5, false, false},
                 Case{7, true, true}, Case{1, false, true}})
    EXPECT_EQ(helper.isSectionChanged(c.number, c.forward, paper), c.changed) << c.number << (c.forward ? " on" : " back");
}

TEST(TestHelperTest, TheAnswerLimitCountsEverySectionOfTheSameId) {
  auto paper = pagedPaper();
  auto answer = [&paper](std::size_t section, std::size_t question) {
    paper.testSections[section].questions[question].options[0].selected = true;
  };
  answer(2, 0);  // question 6
  answer(0, 0);  // question 1
  const TestHelper helper;
  const auto& a = paper.testSections[0];
  EXPECT_TRUE(helper.isMaxQuestionAttempted(2, a, paper));
  EXPECT_TRUE(helper.isMaxQuestionAttempted(7, paper.testSections[2], paper));
  EXPECT_FALSE(helper.isMaxQuestionAttempted(1, a, paper)) << "an answered question may change";
  EXPECT_FALSE(helper.isMaxQuestionAttempted(4, paper.testSections[1], paper)) << "no limit";

  paper.testSections[0].maxQuestion = 3;
  EXPECT_FALSE(helper.isMaxQuestionAttempted(2, paper.testSections[0], paper));
  paper.testSections[0].maxQuestion = 0;
  EXPECT_FALSE(helper.isMaxQuestionAttempted(2, paper.testSections[0], paper));
}

}  // namespace
}  // namespace app
