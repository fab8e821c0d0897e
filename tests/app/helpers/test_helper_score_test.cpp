/*
 * Checks how TestHelper marks an answered paper, by calculateScore for the score that is sent and
 * by prepareTestData for the attempt overview. Small builders make questions, sections and papers
 * whose chosen options are known, so the expected marks can be worked out by hand. prepareTestData
 * returns the totals and also files the questions in maps on the helper, keyed by section title,
 * so tests that read those maps keep the helper alive and call it first. The last tests cover the
 * JSON form of the results and the conversion of a practice paper into rows and solutions.
 */
#include <gtest/gtest.h>

#include "app/helpers/test_helper.h"
#include "app/models/json.h"
#include "tests/app/models/tests/question_rows.h"

namespace app {
namespace {

using models::QuestionDetails;
using models::TestAnswerPaper;
using models::TestAnswerSection;

// A question of `optionCount` options, the given 1-based places chosen.
QuestionDetails question(std::string answer, std::vector<int> chosen, std::string positive = "4", std::string negative = "1",
                         std::int64_t seconds = 0, int optionCount = 4) {
  // The answer is a comma-separated list of option numbers such as "1,3", and the marks are texts,
  // so a case can also pass values that do not parse. With the defaults a right answer earns 4 and
  // a wrong one costs 1.
  QuestionDetails q;
  q.questionId = "q";
  q.question = "<p>?</p>";
  q.answer = std::move(answer);
  q.positiveMarks = std::move(positive);
  q.negativeMarks = std::move(negative);
  q.timeConsumed = seconds;
  for (int n = 1; n <= optionCount; ++n) {
    models::Option option;
    option.optionNumber = n;
    // A number in `chosen` beyond optionCount matches no option and is dropped silently, so a
    // mistyped case would look unanswered. An empty list is the way to build an unattempted
    // question.
    option.selected = std::find(chosen.begin(), chosen.end(), n) != chosen.end();
    q.options.push_back(option);
  }
  return q;
}

// Sections share the id "s" unless a test gives one. The cut-off of "5" is read back unchanged by
// the test of times and totals.
TestAnswerSection section(std::string title, std::vector<QuestionDetails> questions, std::string id = "s") {
  TestAnswerSection s;
  s.sectionId = std::move(id);
  s.sectionTitle = std::move(title);
  s.cutoffScore = "5";
  s.questions = std::move(questions);
  return s;
}

// The marks belong to the paper itself and are not derived from its questions. The overview
// reports them as its total, 20 by default.
TestAnswerPaper paperOf(std::vector<TestAnswerSection> sections, std::string marks = "20") {
  TestAnswerPaper paper;
  paper.marks = std::move(marks);
  paper.testSections = std::move(sections);
  return paper;
}

// No part credit exists here: for "1,3" choosing only 1 costs the full negative mark, just as an
// extra option does. Leaving the question unanswered gives 0 even though negative marks are set.
TEST(SubmittedScoreTest, TheScoreSentJudgesEachQuestionByTheExactSetOfItsAnswer) {
  const struct {
    const char* name;
    QuestionDetails q;
    double score;
  } cases[] = {
      {"nothing chosen, negative marks set", question("2", {}), 0},
      {"single answer right", question("2", {2}), 4},
      {"single answer wrong", question("2", {3}), -1},
      {"1,3 both chosen", question("1,3", {1, 3}), 4},
      {"1,3 with an extra option", question("1,3", {1, 3, 4}), -1},
      {"1,3 every option chosen", question("1,3", {1, 2, 3, 4}), -1},
      {"1,3 only one chosen", question("1,3", {1}), -1},
      {"a blank after the comma credits 3", question("1, 3", {1, 3}), 4},
      {"blanks around a single answer", question(" 2 ", {2}), 4},
      {"empty answer", question("", {1}), -1},
      {"a quarter off", question("2", {1}, "4", "0.25"), -0.25},
      // A paper must always be sendable: marks that are not numbers count nothing.
      {"unreadable positive marks", question("2", {2}, "", "1"), 0},
      {"unreadable positive marks, unanswered", question("2", {}, "four", "1"), 0},
      {"unreadable negative marks", question("2", {1}, "4", "x"), 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TestHelper().calculateScore(paperOf({section("A", {c.q})})), c.score) << c.name;
  // Adds up over questions and sections: 4 for the right answer, -1 for the wrong one and 2.5 from
  // section B make 5.5.
  EXPECT_DOUBLE_EQ(TestHelper().calculateScore(paperOf({section("A", {question("2", {2}), question("1", {2})}),
                                                         section("B", {question("3", {3}, "2.5")})})),
                   5.5);
}

// The flag is a text, "1" for partial marking and "0" for exact sets. With partial marking, one of
// two right options earns 4 * 1/2 = 2 and the question counts as correct, but a single wrong
// option among the chosen ones loses all credit and costs the full negative mark.
TEST(AttemptOverviewTest, QuestionsAreJudgedByTheirChosenPlacesWithAndWithoutPartialMarking) {
  const struct {
    const char* name;
    QuestionDetails q;
    const char* partial;
    int correct, incorrect, unattempted;
    double score;
  } cases[] = {
      {"one answer right", question("2", {2}), "0", 1, 0, 0, 4},
      {"one answer wrong", question("2", {3}), "0", 0, 1, 0, -1},
      {"one answer, nothing chosen", question("2", {}), "0", 0, 0, 1, 0},
      {"one answer right, partial", question("2", {2}), "1", 1, 0, 0, 4},
      {"1,3 exactly", question("1,3", {1, 3}), "0", 1, 0, 0, 4},
      {"1,3 only 1", question("1,3", {1}), "0", 0, 1, 0, -1},
      {"1,3 with 2 more", question("1,3", {1, 2, 3}), "0", 0, 1, 0, -1},
      {"1,3 only 1, partial: half", question("1,3", {1}), "1", 1, 0, 0, 2},
      {"1,3 with 2, partial", question("1,3", {1, 2}), "1", 0, 1, 0, -1},
      {"1, 3 blank ignored as a number", question("1, 3", {1, 3}), "0", 1, 0, 0, 4},
      {"1, 3 partial: the blank around 3 does not matter", question("1, 3", {3}), "1", 1, 0, 0, 2},
      // Whatever the paper holds, it gets an overview.
      {"an answer part that is no number", question("b", {2}), "0", 0, 1, 0, -1},
      {"unreadable marks count nothing", question("2", {2}, "lots", "x"), "0", 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // A new helper for each case keeps the questions filed for one case out of the maps of the
    // next.
    TestHelper helper;
    const auto overview = helper.prepareTestData(c.partial, paperOf({section("A", {c.q})}), {}, {});
    ASSERT_EQ(overview.sectionOverviewEntityList.size(), 1u) << c.name;
    const auto& s = overview.sectionOverviewEntityList[0];
    EXPECT_EQ(std::tie(s.correct, s.incorrect, s.unattempted), std::tie(c.correct, c.incorrect, c.unattempted)) << c.name;
    // The paper has a single section, so its counts must equal those of that section.
    EXPECT_EQ(std::tie(overview.correct, overview.incorrect, overview.unattempted), std::tie(c.correct, c.incorrect, c.unattempted))
        << c.name;
    EXPECT_DOUBLE_EQ(s.score, c.score) << c.name;
    EXPECT_DOUBLE_EQ(overview.score, c.score) << c.name;
  }
}

TEST(AttemptOverviewTest, TimesTotalsAndScoresSummedAsRealNumbers) {
  // Three correct thirds under partial marking make a whole mark, not 0.99.
  const auto third = [](std::int64_t seconds) { return question("1,2,3", {1}, "1", "0", seconds); };
  // Each third has one of three right options chosen at 1 mark, which gives 1/3. The fourth
  // question is wrong and costs 0.5, and the fifth is unanswered. The times all differ, so time
  // booked to the wrong group changes a sum.
  auto paper = paperOf({section("A", {third(10), third(20), third(30), question("1", {2}, "2.5", "0.5", 5),
                                      question("1", {}, "2.5", "0.5", 7)})});
  TestHelper helper;
  const auto overview = helper.prepareTestData("1", paper, {}, {});
  EXPECT_DOUBLE_EQ(overview.score, 1.0 - 0.5);
  const auto& s = overview.sectionOverviewEntityList.at(0);
  EXPECT_DOUBLE_EQ(s.score, 1.0 - 0.5);
  EXPECT_EQ(s.total, 8) << "1 + 1 + 1 + 2.5 + 2.5, not each cut to a whole number";
  // The paper's total comes from its own marks, "20", and not from the 8 marks its questions add
  // up to.
  EXPECT_DOUBLE_EQ(overview.total, 20);
  EXPECT_EQ(s.correctAnswerTimeConsumed, 60);
  EXPECT_EQ(s.wrongAnswerTimeConsumed, 5);
  EXPECT_EQ(s.unAttemptedAnswerTimeConsumed, 7);
  // The time spent on the unanswered question counts too: 60 + 5 + 7 = 72.
  EXPECT_EQ(s.totalTimeConsumed, 72);
  EXPECT_EQ(overview.totalTimeConsumed, 72);
  EXPECT_EQ(s.cutoffScore, "5");
  EXPECT_EQ(helper.correctQuestions.at("A").size(), 3u);
  EXPECT_EQ(helper.incorrectQuestions.at("A").size(), 1u);
  EXPECT_EQ(helper.unattemptedQuestions.at("A").size(), 1u);
  // The count covers the unanswered question as well, 3 + 1 + 1, so it is the size of the section
  // and not the number of attempts.
  EXPECT_EQ(helper.questionCountBySection.at("A"), 5);
}

// The maps know a section only by its title, while the overview list has one entry for each
// section. Equal titles therefore lose questions from the maps but not marks from the score.
TEST(AttemptOverviewTest, SectionsTitledAlikeShareTheirListsAndAPaperWithoutSectionsScoresNothing) {
  TestHelper helper;
  const auto overview = helper.prepareTestData(
      "0", paperOf({section("A", {question("1", {1}), question("1", {2})}, "s1"), section("A", {question("1", {})}, "s2")}), {}, {});
  ASSERT_EQ(overview.sectionOverviewEntityList.size(), 2u);
  EXPECT_EQ(overview.sectionOverviewEntityList[1].sectionId, "s2");
  EXPECT_TRUE(helper.correctQuestions.at("A").empty()) << "the second section's lists replaced the first's";
  EXPECT_EQ(helper.unattemptedQuestions.at("A").size(), 1u);
  // The first section still counts with 4 - 1 = 3, although its lists are gone, and the unanswered
  // question of the second adds 0.
  EXPECT_DOUBLE_EQ(overview.score, 3);

  TestHelper empty;
  // A solution row is passed on purpose: without sections it must not reach solutionList. The
  // total of 50 still comes from the paper's marks.
  const auto none = empty.prepareTestData("0", paperOf({}, "50"), {testing::questionRow("q1", "s")}, {});
  EXPECT_DOUBLE_EQ(none.score, 0);
  EXPECT_DOUBLE_EQ(none.total, 50);
  EXPECT_TRUE(none.sectionOverviewEntityList.empty());
  EXPECT_TRUE(empty.solutionList.empty()) << "no sections: the solution lists stay as they were";
}

TEST(AttemptOverviewTest, APracticeResultAgreesWithTheScoreSentWhenOptionNumbersSkipPlaces) {
  // A generated question without a second option: its options 1, 3 and 4 stand at places 1-3.
  auto skipping = [](std::string answer, std::vector<int> chosen) {
    auto q = question(std::move(answer), {});
    // Removing the second element leaves a gap in the numbers, so places and option numbers no
    // longer agree. The options are selected by number afterwards, since place 3 now holds option
    // 4.
    q.options.erase(q.options.begin() + 1);
    for (auto& option : q.options) option.selected = std::find(chosen.begin(), chosen.end(), option.optionNumber) != chosen.end();
    return q;
  };
  const struct {
    const char* name;
    QuestionDetails q;
    int correct;
  } cases[] = {
      {"option 3 answers 3", skipping("3", {3}), 1},
      {"option 4 at place 3 does not answer 3", skipping("3", {4}), 0},
      {"1,4 both chosen", skipping("1,4", {1, 4}), 1},
  };
  // The second case tells the two readings apart. Option 4 stands at place 3, so judging by place
  // would accept it for the answer "3", while judging by number makes it wrong. The overview and
  // calculateScore must agree on -1 there.
  for (const auto& c : cases) {
    TestHelper helper;
    const auto paper = paperOf({section("A", {c.q})});
    const auto overview = helper.prepareTestData("0", paper, {}, {});
    EXPECT_EQ(overview.correct, c.correct) << c.name;
    EXPECT_DOUBLE_EQ(overview.score, TestHelper().calculateScore(paper)) << c.name;
  }
}

TEST(AttemptOverviewTest, EmptyQuestionTextsAreFilledFromTheirSolutionRows) {
  // All copies are answered correctly, so they land in one list in paper order and can be checked
  // by index. `blank` keeps the id q1, so it has a matching row and is left alone only because its
  // text is not empty.
  auto known = question("1", {1});
  known.questionId = "q1";
  known.question = "";
  auto unknown = known;
  unknown.questionId = "q9";
  auto blank = known;
  blank.question = "  ";
  auto s = section("A", {known, unknown, blank});
  // Only this question has a translated twin. Its empty text must be filled from the translated
  // rows, which use the same id q1 with another text.
  s.translation = {known};
  auto rows = std::vector{testing::questionRow("q1", "s")};
  auto translated = rows;
  translated[0].question = "<p>q1 in Hindi</p>";
  TestHelper helper;
  helper.prepareTestData("0", paperOf({s}), rows, translated);
  const auto& filed = helper.correctQuestions.at("A");
  ASSERT_EQ(filed.size(), 3u);
  EXPECT_EQ(filed[0].question, "<p>q1?</p>");
  EXPECT_EQ(filed[1].question, "") << "without its row the text stays empty";
  EXPECT_EQ(filed[2].question, "  ") << "a text of blanks is left";
  ASSERT_EQ(helper.translatedCorrectQuestions.at("A").size(), 1u) << "only the questions the translation has";
  EXPECT_EQ(helper.translatedCorrectQuestions.at("A")[0].question, "<p>q1 in Hindi</p>");
  // One entry for the one row passed in, although two questions of the paper carry its id.
  ASSERT_EQ(helper.solutionList.size(), 1u);
  EXPECT_EQ(helper.solutionList[0].solutionText, "because");
}

TEST(AttemptOverviewTest, TheSectionOverviewWritesItsTwelveKeysInOrder) {
  // Fields not named here keep their defaults and must still be written, as the zeros in the
  // expected text show.
  models::SectionOverviewEntity s{.sectionName = "A", .sectionId = "7", .score = 12, .correct = 3, .cutoffScore = "5"};
  // Compares the encoded text because comparing parsed objects need not notice a changed key
  // order. The score is written as 12.0, a real number, while the counts stay whole.
  EXPECT_EQ(models::encodeJson(s.toJson()),
            R"({"sectionName":"A","sectionId":"7","score":12.0,"correct":3,"incorrect":0,"unattempted":0,"total":0,)"
            R"("correctAnswerTimeConsumed":0,"wrongAnswerTimeConsumed":0,"unAttemptedAnswerTimeConsumed":0,)"
            R"("totalTimeConsumed":0,"cutoff_score":"5"})");
  EXPECT_EQ(models::SectionOverviewEntity::fromJson(s.toJson()), s);
  models::OverviewEntity overview{.sectionOverviewEntityList = {s}};
  const auto written = overview.toJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"score", "correct", "incorrect", "unattempted", "total", "correctAnswerTimeConsumed",
                                            "wrongAnswerTimeConsumed", "unAttemptedAnswerTimeConsumed", "totalTimeConsumed",
                                            "sectionOverviewEntityList"}));
  const models::TestQuestionSolutionModel solution{.id = "1", .question = "q", .solutionImage2 = "i2"};
  // Here toJson yields the encoded text itself, unlike the entities above, and toMap gives the
  // form that fromMap reads back.
  EXPECT_EQ(solution.toJson(),
            R"({"id":"1","question":"q","solutionHeading":"","solutionText":"","solutionVideo":"","solution_image_1":"","solution_image_2":"i2"})");
  EXPECT_EQ(models::TestQuestionSolutionModel::fromMap(solution.toMap()), solution);
}

TEST(TestMakerConversionsTest, APracticeTestsQuestionsBecomeRowsAndSolutionsUpToTheFirstBrokenOne) {
  auto q = question("2", {2}, "4", "1", 0, 3);
  q.questionId = "g1";
  q.solutionText = "since";
  // A number is used on purpose. The row carries the value as it is, while the solution accepts
  // only a text and so has no entry for it.
  q.questionUiType = models::JsonValue(models::Json(1));
  for (std::size_t i = 0; i < q.options.size(); ++i) q.options[i].option = models::JsonValue(models::Json("opt" + std::to_string(i + 1)));
  auto broken = q;
  broken.questionId = "g2";
  broken.options[1].option = models::JsonValue(models::Json(7));
  // This question is valid in itself. It shows that the conversion ends at the broken one instead
  // of skipping it, so only g1 comes out.
  auto later = q;
  later.questionId = "g3";
  const auto paper = paperOf({section("A", {q, broken, later}, "S1")});

  const auto rows = TestHelper().getTestMakerQuestionsFromAnswerPaper(paper);
  ASSERT_EQ(rows.size(), 1u) << "the conversion stops at the option that is not a text";
  EXPECT_EQ(rows[0].id, "g1");
  EXPECT_EQ(rows[0].options[2], "opt3");
  // A row has ten option places whatever the question holds, so places 4 to 10 are filled with
  // empty texts here. The solution below instead has no value for them.
  for (std::size_t i = 3; i < 10; ++i) EXPECT_EQ(rows[0].options[i], "") << i;
  EXPECT_EQ(rows[0].sectionId, "S1");
  EXPECT_EQ(rows[0].solutionText, "since");
  EXPECT_EQ(rows[0].solutionHeading, "") << "empty when the question has none";
  EXPECT_EQ(rows[0].questionUiType.json(), 1);

  const auto solutions = TestHelper().getTestMakerSolutionsFromAnswerPaper(paper);
  ASSERT_EQ(solutions.size(), 1u);
  // The keys count from 1 and the row's options from 0, so "option_3" and options[2] are the same
  // text.
  EXPECT_EQ(solutions[0].value("option_3"), "opt3");
  EXPECT_FALSE(solutions[0].value("option_4")) << "nothing for a position the question lacks";
  EXPECT_FALSE(solutions[0].value("question_ui_type")) << "a layout kind that is not a text";
  EXPECT_EQ(solutions[0].value("section_id"), "S1");
  EXPECT_FALSE(solutions[0].value("sortingparam"));
}

}  // namespace
}  // namespace app
