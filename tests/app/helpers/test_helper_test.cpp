/*
 * Covers the parts of TestHelper that build a paper and guide a student through it: judging typed
 * answers, reading test times, turning rows into questions and sections, and finding the section
 * of a question. Rows come from questionRow, pass through the option and question converters and
 * are then gathered into sections, with question numbers running on across them. The navigation
 * and answer-limit tests work on such numbered questions, so they depend on that numbering being
 * gapless. The helpers are created afresh or held const, as no test here relies on state kept
 * between calls.
 */
#include "app/helpers/test_helper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/models/json.h"
#include "app/models/tests/test_section_response.h"
#include "platform/text/format_error.h"
#include "tests/app/models/tests/question_rows.h"

namespace app {
namespace {

using models::Json;
using testing::questionRow;

// The form of the expected text selects the rule. A typed "8.0" matches the list item 8 by value,
// while "[[4, 8]]" fails against "[[4,8]]" because text is compared exactly there and the blank
// counts.
TEST(TestHelperTest, TypedAnswersAreJudgedAsRangesListsNumbersOrWords) {
  struct Case {
    const char* expected;
    // Optional, so that a question with no typed answer at all is kept apart from an empty text.
    // Both are judged wrong.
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

// A time with a plus or comma is restricted, even if it names only one section as "+15" does. The
// total is the sum of the parts, so "20,40" gives 60 minutes.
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
  // Empty parts are treated differently by separator: "30+30+" above is read as 60, but "20,40,"
  // throws. Fractions and words throw as well, so callers must be ready for a FormatError.
  for (const char* unreadable : {"20,,40", "20,40,", "1.5", "sixty", "", "10+x"})
    EXPECT_THROW(helper.getTotalTestTime(unreadable), platform::FormatError) << unreadable;
}

TEST(TestHelperTest, SecondsAreWrittenAsAShortClock) {
  // The format grows with the value. Below 60 the bare number is written without padding, from 60
  // on as minutes and seconds, and from 3600 on with hours: 3605 is 1 hour, 0 minutes and 5
  // seconds, so "01:00:05".
  const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},          {7, "7"},          {45, "45"},
                                                        {60, "01:00"},     {65, "01:05"},     {3599, "59:59"},
                                                        {3600, "01:00:00"}, {3605, "01:00:05"}, {36000, "10:00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(TestHelper().secondsToMinutes(seconds), text) << seconds;
}

TEST(TestHelperTest, OptionsRunToTheFirstPairWithNeitherTextNorImage) {
  const TestHelper helper;
  // Option 2 has neither text nor picture and ends the reading, so "Three" is lost although it is
  // present.
  Json row = questionRow("q1", "A", {"One", "", "Three"}).toJson();
  auto options = helper.getOptionsList(row);
  ASSERT_EQ(options.size(), 1u) << "option 3 is not read after the gap";
  EXPECT_EQ(options[0].toJson(), (Json{{"option", "One"}, {"option_image", ""}, {"option_number", 1}, {"optionval", ""},
                                       {"selected", false}}));

  // A picture alone closes the gap at option 2. Option 3 then has a null text with a picture, so
  // reading runs on to option 4, the first pair with nothing in it.
  row["option_image_2"] = "https://img.example/2.png";
  row["option_3"] = nullptr;
  row["option_image_3"] = "https://img.example/3.png";
  options = helper.getOptionsList(row);
  ASSERT_EQ(options.size(), 3u) << "pictures without a text stay";
  EXPECT_EQ(options[1].option.json(), "");
  EXPECT_EQ(options[2].optionNumber, 3);

  Json full = questionRow("q2", "A", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}).toJson();
  EXPECT_EQ(helper.getOptionsList(full).size(), 10u);
  // `options` still holds the list read while this text was null. Changing it to an empty text and
  // expecting equality shows that both give the same option, whether read from JSON or from a
  // typed row.
  row["option_3"] = "";
  EXPECT_EQ(helper.getQuestionDetailsList({models::TestQuestionPaperResponse::fromJson(row)}, 1)[0].options, options)
      << "a paper row reads the same";
}

// The second argument is the number of the first question, so with 7 the second row becomes 8.
// This lets the caller continue the numbering from one section to the next.
TEST(TestHelperTest, PaperRowsBecomeUnansweredQuestionsNumberedOnFromTheFirst) {
  auto rows = std::vector{questionRow("q1", "A"), questionRow("q2", "A")};
  const auto questions = TestHelper().getQuestionDetailsList(rows, 7);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[1].questionNumber, 8);
  EXPECT_EQ(questions[1].questionId, "q2");
  // Questions from paper rows start in state 1, whereas generated ones, tested below, start in
  // state 0.
  EXPECT_EQ(questions[1].state, 1);
  EXPECT_EQ(questions[1].solutionText, "because");
  EXPECT_FALSE(questions[1].solutionHeading) << "only the solution text comes with a paper question";
  EXPECT_EQ(questions[1].testId, "t1");
}

TEST(TestHelperTest, AGeneratedQuestionKeepsItsOptionNumbersAndEverySolutionField) {
  // Texts 1 and 3 are empty. Unlike getOptionsList, this conversion passes over a gap and goes on,
  // so the remaining options keep their own numbers and a place in the list no longer equals an
  // option number.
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

models::SectionDetails sectionOf(std::string id, std::string title) {
  models::SectionDetails section;
  section.sectionId = std::move(id);
  section.sectionTitle = std::move(title);
  // Reads the id back from the section because the parameter has already been moved from. The same
  // holds for the part title below.
  section.sectionImageLink = "https://img.example/" + section.sectionId + ".png";
  section.maxQuestion = 5;
  section.cutoffScore = "8";
  section.isOptional = "0";
  section.partTitle = "Part " + section.sectionId;
  return section;
}

std::vector<std::string> idsOf(const std::vector<models::QuestionDetails>& questions) {
  std::vector<std::string> ids;
  for (const auto& q : questions) ids.push_back(q.questionId);
  return ids;
}

// Collects the numbers in list order, so one comparison checks both the numbering and its
// sequence.
std::vector<std::int64_t> numbersOf(const std::vector<models::QuestionDetails>& questions) {
  std::vector<std::int64_t> numbers;
  for (const auto& q : questions) numbers.push_back(q.questionNumber);
  return numbers;
}

TEST(TestHelperTest, SectionsAreBuiltInListOrderAndNumberedAcrossThem) {
  // Rows 1-3 in A, 4-5 in B, one of a section nobody lists; translated rows alike.
  std::vector<models::TestQuestionPaperResponse> rows, translated;
  // The sections are interleaved on purpose. Gathering must pick 1, 2, 3 for A and 4, 5 for B
  // while keeping their order in the paper, and the row of section C must not use up a number.
  for (auto [id, section] : {std::pair{"1", "A"}, {"4", "B"}, {"2", "A"}, {"x", "C"}, {"3", "A"}, {"5", "B"}}) {
    rows.push_back(questionRow(id, section));
    translated.push_back(questionRow(id, section, {"अ", "ब"}));
  }
  const std::vector sections{sectionOf("A", "Physics"), sectionOf("B", "Maths"), sectionOf("D", "Empty")};
  struct Case {
    const char* what;
    bool shuffle;
    std::size_t translatedRows;
  };
  for (const auto& c : {Case{"in paper order", false, 6}, Case{"shuffled", true, 6}, Case{"short translation", false, 2},
                        Case{"short translation, shuffled", true, 2}}) {
    // With 2, only the rows "1" and "4" remain, so A and B have one translated question each and D
    // none.
    auto shortRows = std::vector(translated.begin(), translated.begin() + static_cast<long>(c.translatedRows));
    const auto built = TestHelper().getTestAnswerSectionsList(rows, sections, c.shuffle, 42, shortRows);
    ASSERT_EQ(built.size(), 3u) << c.what << ": an empty section stays";
    // The numbers follow the position after shuffling. They are 1, 2, 3 in either case, and only
    // the ids reveal a changed order.
    EXPECT_EQ(numbersOf(built[0].questions), (std::vector<std::int64_t>{1, 2, 3})) << c.what;
    EXPECT_EQ(numbersOf(built[1].questions), (std::vector<std::int64_t>{4, 5})) << c.what;
    EXPECT_TRUE(built[2].questions.empty() && built[2].translation.empty()) << c.what;
    auto a = idsOf(built[0].questions);
    // Sorted first, because the order under a shuffle is not fixed here, only the set of
    // questions.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<std::string>{"1", "2", "3"})) << c.what << ": the C row is left out";
    if (!c.shuffle) EXPECT_EQ(idsOf(built[0].questions), (std::vector<std::string>{"1", "2", "3"})) << c.what;
    if (c.translatedRows == 6) {
      // Question and translation must move together. If the two lists were shuffled differently, a
      // student switching language would see another question at the same place.
      EXPECT_EQ(idsOf(built[0].translation), idsOf(built[0].questions)) << c.what << ": translations follow";
      EXPECT_EQ(numbersOf(built[1].translation), (std::vector<std::int64_t>{4, 5})) << c.what;
    } else {
      // Only rows 1 (A) and 4 (B) are translated: each list is shorter than its section.
      EXPECT_LE(built[0].translation.size(), 1u) << c.what;
      // Under a shuffle only the upper bound is checked, as the place of the single translated row
      // is then left open.
      EXPECT_LE(built[1].translation.size(), 1u) << c.what;
      if (!c.shuffle) EXPECT_EQ(numbersOf(built[1].translation), (std::vector<std::int64_t>{4})) << c.what;
    }
    // The built section carries -1 although sectionOf sets 5 together with isOptional "0". In
    // pagedPaper the same -1 stands for a section without a limit.
    EXPECT_EQ(built[0].maxQuestion, -1);
    EXPECT_EQ(built[1].partTitle, "Part B");
    EXPECT_EQ(built[1].sectionImageLink, "https://img.example/B.png");
    EXPECT_EQ(built[1].cutoffScore, "8");
  }
}

TEST(TestHelperTest, OneSeedShufflesEqualSizedSectionsAlike) {
  std::vector<models::TestQuestionPaperResponse> rows;
  // i % 3 gives A and B the same ids 0, 1, 2 in the same order, so their shuffled lists can be
  // compared directly.
  for (int i = 0; i < 6; ++i) rows.push_back(questionRow(std::to_string(i % 3), i < 3 ? "A" : "B"));
  for (int i = 0; i < 4; ++i) rows.push_back(questionRow(std::to_string(i), "C"));
  const std::vector sections{sectionOf("A", "a"), sectionOf("B", "b"), sectionOf("C", "c")};
  bool someSeedMoves = false;
  for (std::int64_t seed : {0, 1, 7, 42, 9999}) {
    const auto built = TestHelper().getTestAnswerSectionsList(rows, sections, true, seed, {});
    // Holds only if the shuffle starts from the seed again for each section. A generator carried
    // over from A to B would generally order them differently.
    EXPECT_EQ(idsOf(built[0].questions), idsOf(built[1].questions)) << seed;
    EXPECT_EQ(idsOf(TestHelper().getTestAnswerSectionsList(rows, sections, true, seed, {})[2].questions),
              idsOf(built[2].questions))
        << seed << ": the same seed, the same order";
    // A shuffle that did nothing would pass both checks above. One seed may happen to leave the
    // order as it was, so it is enough that one of the five moves something.
    someSeedMoves = someSeedMoves || idsOf(built[2].questions) != std::vector<std::string>{"0", "1", "2", "3"};
  }
  EXPECT_TRUE(someSeedMoves);
}

models::TestAnswerPaper pagedPaper() {
  // Sections A (1-3), B (4-5), then A again (6-7) with an answer limit of 2.
  const TestHelper helper;
  models::TestAnswerPaper paper;
  // Takes the id, the number of the first question, the count of questions and the answer limit.
  // The caller must choose `first` so that the numbers continue from the section before.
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
  // The paper ends at question 7. A number outside it gives an empty id here and an empty optional
  // from the lookup of the section itself.
  EXPECT_EQ(helper.getTestSectionIdFromCurrentQuestion(9, paper), "");
  EXPECT_FALSE(helper.getTestSectionFromCurrentQuestion(0, paper));
  EXPECT_EQ(helper.getTestSectionFromCurrentQuestion(6, paper)->questions.front().questionNumber, 6) << "the later A";

  struct Case {
    std::int64_t number;
    bool forward;
    bool changed;
  };
  // A change is reported when the step leaves the question's own section: forward from 3, the last
  // of A, or back from 4, the first of B. Forward from 7 and back from 1 count as changes too,
  // although no section follows or precedes.
  for (auto c : {Case{2, true, false}, Case{3, true, true}, Case{4, false, true}, Case{5, false, false},
                 Case{7, true, true}, Case{1, false, true}})
    EXPECT_EQ(helper.isSectionChanged(c.number, c.forward, paper), c.changed) << c.number << (c.forward ? " on" : " back");
}

TEST(TestHelperTest, TheAnswerLimitCountsEverySectionOfTheSameId) {
  auto paper = pagedPaper();
  // Takes indexes from 0, not question numbers, and marks the first option. The paper is captured
  // by reference, so the checks below see the answers.
  auto answer = [&paper](std::size_t section, std::size_t question) {
    paper.testSections[section].questions[question].options[0].selected = true;
  };
  answer(2, 0);  // question 6
  answer(0, 0);  // question 1
  const TestHelper helper;
  const auto& a = paper.testSections[0];
  // One answer lies in each of the two A sections, which together reach the limit of 2. Question 2
  // is therefore blocked although its own section holds just one answer.
  EXPECT_TRUE(helper.isMaxQuestionAttempted(2, a, paper));
  EXPECT_TRUE(helper.isMaxQuestionAttempted(7, paper.testSections[2], paper));
  EXPECT_FALSE(helper.isMaxQuestionAttempted(1, a, paper)) << "an answered question may change";
  EXPECT_FALSE(helper.isMaxQuestionAttempted(4, paper.testSections[1], paper)) << "no limit";

  paper.testSections[0].maxQuestion = 3;
  EXPECT_FALSE(helper.isMaxQuestionAttempted(2, paper.testSections[0], paper));
  // Two answers would exceed a limit of 0, yet nothing is blocked, so 0 means no limit just as -1
  // does for section B.
  paper.testSections[0].maxQuestion = 0;
  EXPECT_FALSE(helper.isMaxQuestionAttempted(2, paper.testSections[0], paper));
}

}  // namespace
}  // namespace app
