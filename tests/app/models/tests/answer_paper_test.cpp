/*
 * Checks the answer paper, the stored state of a test in progress with its sections, questions and
 * chosen options. One sample paper is built by hand and serves all three tests. They write it out
 * and read it back, remove or mistype keys to find which are required, and compare copies and
 * printed texts. The mark for a typed answer is the one thing lost in storage, so the round trip
 * is compared with an adjusted paper.
 */
#include <gtest/gtest.h>

#include "app/helpers/test_helper.h"
#include "app/models/json.h"
#include "app/models/tests/test_answer_paper.h"
#include "tests/app/models/tests/question_rows.h"

namespace app::models {
namespace {

// Walks the map with iterators to collect its keys in stored order.
std::vector<std::string> keysOf(const Json& map) {
  std::vector<std::string> keys;
  for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Fills what the tests look at and leaves the rest at its defaults, such as a current section
// position of -1. Callers get a new paper each time, so they may change it freely.
TestAnswerPaper samplePaper() {
  TestAnswerSection section;
  section.sectionId = "A", section.sectionTitle = "Physics", section.cutoffScore = "10", section.isOptional = "0";
  section.questions = TestHelper().getQuestionDetailsList({testing::questionRow("q1", "A"), testing::questionRow("q2", "A")}, 1);
  // The translation has only q1, so the two lists of a section need not be equally long.
  section.translation = TestHelper().getQuestionDetailsList({testing::questionRow("q1", "A", {"अ", "ब"})}, 1);
  // A wrong typed answer recorded after the one option.
  Option typed;
  // Both bodies get the text "13", which makes the typed answer an option in its own right.
  typed.option = typed.optionval = JsonValue(Json("13"));
  typed.optionNumber = 2, typed.selected = true, typed.isTypedAnswer = true;
  // The question keeps its first option and gains the typed one as its second, so the typed answer
  // sits at index 1.
  section.questions[1].options = {section.questions[1].options[0], typed};
  section.questions[1].timeConsumed = 42;

  TestAnswerPaper paper;
  paper.examTheme = "blue", paper.freeFlag = JsonValue(Json(1)), paper.id = "t1", paper.marks = "20";
  paper.questions = "10", paper.testSeriesId = "s1", paper.time = "10+10", paper.timeRemaining = 20, paper.title = "Mock 1";
  paper.testSections = {section};
  return paper;
}

TEST(TestAnswerPaperTest, WrittenAndReadBackItIsEqualInItsKeyOrders) {
  const auto paper = samplePaper();
  const Json written = paper.toJson();
  EXPECT_EQ(keysOf(written), (std::vector<std::string>{"completed", "current_section_position", "exam_theme", "free_flag",
                                                       "id", "marks", "questions", "test_sections", "test_series_id",
                                                       "time", "time_remaining", "title"}));
  EXPECT_EQ(keysOf(written["test_sections"][0]),
            (std::vector<std::string>{"max_question", "section_completed", "section_id", "section_image_link",
                                      "section_title", "cutoff_score", "is_optional", "part_title", "questions",
                                      "translation"}));
  EXPECT_EQ(written["free_flag"], 1) << "as it came";

  // Going through real text instead of the map also checks encodeJson and the non-ASCII letters of
  // the translation.
  const auto read = TestAnswerPaper::fromRawJson(encodeJson(written));
  EXPECT_EQ(read.toJson(), written);
  // Both lists of each section are walked, because typed options could sit in either.
  for (const auto& section : read.testSections)
    for (const auto* list : {&section.questions, &section.translation})
      for (const auto& question : *list)
        for (const auto& option : question.options) EXPECT_FALSE(option.isTypedAnswer) << question.questionId;

  // Equal but for the one flag that is never written.
  auto expected = paper;
  // questions[1].options[1] is the typed option from samplePaper(). Clearing its flag is the only
  // adjustment needed for equality, so any other field lost in storage would show up here.
  expected.testSections[0].questions[1].options[1].isTypedAnswer = false;
  EXPECT_EQ(read, expected);
  // isSubjectiveQuestion() depends on the typed flag, so the answer for a question can change once
  // a paper has been stored and reloaded.
  EXPECT_FALSE(read.testSections[0].questions[1].isSubjectiveQuestion()) << "two bodies once the flag is gone";
}

TEST(TestAnswerPaperTest, ReadsStrictlyWithTheSectionFlagDefaulting) {
  Json sent = samplePaper().toJson();
  // section_completed is the exception among the section's keys: missing or null, it reads as
  // false.
  sent["test_sections"][0].erase("section_completed");
  EXPECT_FALSE(TestAnswerPaper::fromJson(sent).testSections[0].sectionCompleted);
  sent["test_sections"][0]["section_completed"] = nullptr;
  EXPECT_FALSE(TestAnswerPaper::fromJson(sent).testSections[0].sectionCompleted);

  // These keys are needed in the paper itself; the next loop does the same one level down, inside
  // a section.
  for (const char* key : {"completed", "time_remaining", "test_sections", "title"}) {
    Json without = samplePaper().toJson();
    without.erase(key);
    EXPECT_THROW(TestAnswerPaper::fromJson(without), JsonReadError) << key;
  }
  for (const char* key : {"max_question", "translation", "part_title"}) {
    Json without = samplePaper().toJson();
    without["test_sections"][0].erase(key);
    EXPECT_THROW(TestAnswerPaper::fromJson(without), JsonReadError) << key;
  }
  // The number 20 sent as text is refused, not converted.
  Json wrong = samplePaper().toJson();
  wrong["time_remaining"] = "20";
  EXPECT_THROW(TestAnswerPaper::fromJson(wrong), JsonReadError);
  EXPECT_THROW(TestAnswerPaper::fromRawJson("{not json"), JsonReadError);
}

TEST(TestAnswerPaperTest, CopiesChangeOnlyWhatTheyAreGivenAndTextsNameEveryField) {
  const auto paper = samplePaper();
  // Fields not named in the braces stay unset, which tells copyWith to keep the paper's own value.
  const auto timed = paper.copyWith({.timeRemaining = 577});
  EXPECT_EQ(timed.timeRemaining, 577);
  EXPECT_EQ(timed.testSections, paper.testSections);
  // An empty list that is given differs from one that is left out: it replaces the sections, and
  // the title stays.
  const auto emptied = paper.copyWith({.testSections = std::vector<TestAnswerSection>{}});
  EXPECT_TRUE(emptied.testSections.empty());
  EXPECT_EQ(emptied.title, "Mock 1");

  // A section's copyWith treats its lists differently: questions that are not passed come out
  // empty, while the translation is kept. A caller who wants to keep the questions must pass them.
  const auto section = paper.testSections[0].copyWith({});
  EXPECT_TRUE(section.questions.empty());
  EXPECT_EQ(section.translation, paper.testSections[0].translation);

  EXPECT_EQ(paper.toString().rfind("TestAnswerPaper (completed: false, currentSectionPosition: -1, examTheme: blue", 0), 0u);
  // The printed names do not all follow the members: isoptional and cutoff_score appear in these
  // spellings, and after the lists.
  EXPECT_EQ(section.toString(),
            "TestAnswerSection(maxQuestion: -1, sectionCompleted: false, sectionId: A, sectionImageLink: , "
            "sectionTitle: Physics, questions: [], translation: [" +
                section.translation[0].toString() + "], isoptional: 0, part_title: , cutoff_score: 10)");
}

}  // namespace
}  // namespace app::models
