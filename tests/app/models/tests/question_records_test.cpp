/*
 * Checks how two question records are read from JSON, written back and copied: a question that
 * holds a list of options, and a flat paper row with numbered option columns. The helpers build a
 * complete valid document, and a test then changes or drops a key and expects either a given field
 * value or a JsonReadError. The written form is checked by key count, by the keys at certain
 * positions and by reading it again, so both the order of keys and the records' equality matter
 * here.
 */
#include <gtest/gtest.h>

#include "app/models/json.h"
#include "app/models/tests/question_details.h"
#include "app/models/tests/test_question_paper_response.h"

namespace app::models {
namespace {

Json optionJson(const char* body, int number, bool selected = false) {
  return Json{{"option", body}, {"option_image", ""}, {"option_number", number}, {"optionval", ""}, {"selected", selected}};
}

// Has no time_consumed key and nothing for a heading or solution, so reading it unchanged also
// exercises the defaults. The answer "1" refers to option_number 1, whose body is "4".
Json questionJson() {
  Json q = Json::parse(R"({"answer": "1", "concept": "", "difficulty_level": "easy", "exam": "JEE", "subject": "Maths",
    "topic": "Algebra", "image_link_1": "", "image_link_2": "", "image_link_3": "", "negative_marks": "1",
    "positive_marks": "4", "question": "<p>2+2?</p>", "question_id": "q7", "question_number": 3, "question_type": "1",
    "report_count": "0", "state": 1, "question_ui_type": null, "directive": null, "test_id": "t1"})");
  q["options"] = Json::array({optionJson("4", 1), optionJson("5", 2)});
  return q;
}

TEST(QuestionDetailsTest, ReadsDefaultsAndWritesTheTwentyNineKeys) {
  Json sent = questionJson();
  // A state may arrive as a number or as numeric text. It is held as an int and written as a
  // number, so "2" goes out as 2.
  sent["state"] = "2";
  const auto question = QuestionDetails::fromJson(sent);
  EXPECT_EQ(question.state, 2) << "a numeric text";
  EXPECT_EQ(question.timeConsumed, 0);
  EXPECT_EQ(question.questionHeading, "");
  EXPECT_FALSE(question.solutionText);

  const Json written = question.toJson();
  // The document sent has 21 keys, so at least eight of the 29 are written for fields that were
  // absent.
  EXPECT_EQ(written.size(), 29u);
  // Checking the first and last key makes sense only because Json keeps insertion order; sorted
  // keys would put "answer" first.
  EXPECT_EQ(written.begin().key(), "question_ui_type");
  EXPECT_EQ(std::prev(written.end()).key(), "solution_video");
  EXPECT_EQ(written["state"], 2);
  EXPECT_EQ(QuestionDetails::fromJson(written), question);

  for (const char* key : {"state", "answer", "options", "question_number"}) {
    Json without = questionJson();
    without.erase(key);
    EXPECT_THROW(QuestionDetails::fromJson(without), JsonReadError) << key;
  }
  // The leniency is per key: state takes numeric text but not words, while question_number and
  // time_consumed must be real numbers. A missing time_consumed reads as 0, yet "5" as text
  // throws.
  for (auto [key, value] : {std::pair{"state", Json("two")}, std::pair{"time_consumed", Json("5")},
                            std::pair{"directive", Json(3)}, std::pair{"question_number", Json("3")}}) {
    Json wrong = questionJson();
    wrong[key] = value;
    EXPECT_THROW(QuestionDetails::fromJson(wrong), JsonReadError) << key;
  }
  Json badOption = questionJson();
  // One incomplete option fails the whole question; it is not skipped.
  badOption["options"][0].erase("selected");
  EXPECT_THROW(QuestionDetails::fromJson(badOption), JsonReadError);
}

TEST(QuestionDetailsTest, TypedAnswerQuestionsAreThoseWithOneOptionBody) {
  // Options are numbered from 1 in the order given, so an answer of "1" names bodies[0].
  auto question = [](std::vector<const char*> bodies, const char* answer) {
    Json q = questionJson();
    q["answer"] = answer;
    q["options"] = Json::array();
    for (std::size_t i = 0; i < bodies.size(); ++i) q["options"].push_back(optionJson(bodies[i], int(i) + 1));
    return QuestionDetails::fromJson(q);
  };
  // Blank bodies, including a lone space, do not count, so only "12" remains, and the answer "1"
  // points at it.
  EXPECT_TRUE(question({"12", "", " "}, "1").isSubjectiveQuestion());
  EXPECT_FALSE(question({"12", "13"}, "1").isSubjectiveQuestion());
  EXPECT_FALSE(question({"", "12"}, "1").isSubjectiveQuestion()) << "the answer names the blank option";
  // An answer that is not a number, or that names an option number not in the list, gives false
  // and does not throw.
  EXPECT_FALSE(question({"12"}, "x").isSubjectiveQuestion());
  EXPECT_FALSE(question({"12"}, "4").isSubjectiveQuestion());

  // A recorded wrong typed answer adds a second option that does not count.
  auto typed = question({"12"}, "1");
  // Copies the real option so that the fields not set below stay valid, then turns it into the
  // user's own entry.
  Option own = typed.options[0];
  own.option = JsonValue(Json("11")), own.optionNumber = 2, own.selected = true, own.isTypedAnswer = true;
  typed.options.push_back(own);
  // Two non-blank bodies would normally give false, as "12" and "13" do above. The isTypedAnswer
  // flag takes the second one out of the count.
  EXPECT_TRUE(typed.isSubjectiveQuestion());
  // isAnswered yields the selected option, here number 2, and is empty when none is selected, as
  // the last check shows.
  EXPECT_EQ(typed.isAnswered()->optionNumber, 2);
  // copyWith does not carry the typed-answer mark over, so code that copies such an option has to
  // set it again.
  EXPECT_FALSE(typed.options[1].copyWith().isTypedAnswer);
  EXPECT_FALSE(question({"12"}, "1").isAnswered());
}

TEST(QuestionDetailsTest, CopyWithReplacesOnlyWhatItIsGiven) {
  auto question = QuestionDetails::fromJson(questionJson());
  question.solutionText = "because";
  const auto copy = question.copyWith({.state = 3, .testSeriesId = "s9", .timeConsumed = 40});
  EXPECT_EQ(copy.state, 3);
  EXPECT_EQ(copy.testSeriesId, "s9");
  EXPECT_EQ(copy.timeConsumed, 40);
  EXPECT_EQ(copy.testId, "t1");
  EXPECT_EQ(copy.solutionText, "because");
  EXPECT_EQ(copy.options, question.options);
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // rest of the text free.
  EXPECT_EQ(question.toString().rfind("QuestionDetails(answer: 1, concept: , difficultyLevel: easy", 0), 0u);
}

// Text values are the key plus "-v", so a field filled from the wrong key shows up in a
// comparison. The section id and the heading are left out, which lets the test see their defaults.
Json paperRow() {
  Json row = Json::object();
  for (const char* key : {"id", "test_series_id", "test_id", "question_type", "question", "answer", "solution_heading",
                          "solution_text", "solution_image_1", "solution_image_2", "solution_video", "difficulty_level",
                          "topic", "exam", "subject", "concept", "report_count", "positive_marks", "negative_marks",
                          "directive"})
    row[key] = std::string(key) + "-v";
  for (int i = 1; i <= 10; ++i) row["option_" + std::to_string(i)] = "", row["option_image_" + std::to_string(i)] = "";
  for (int i = 1; i <= 3; ++i) row["image_link_" + std::to_string(i)] = "";
  row["question_ui_type"] = 2;
  return row;
}

TEST(TestQuestionPaperResponseTest, RowsReadStrictlyWithTwoDefaults) {
  Json sent = paperRow();
  sent["section_id"] = nullptr;
  sent["option_1"] = "Four";
  const auto row = TestQuestionPaperResponse::fromJson(sent);
  EXPECT_EQ(row.sectionId, "");
  EXPECT_EQ(row.questionHeading, "") << "missing";
  EXPECT_EQ(row.options[0], "Four");
  EXPECT_EQ(row.conceptName, "concept-v");

  const Json written = row.toJson();
  // paperRow gives 44 keys: 20 texts, 20 option columns, 3 image links and question_ui_type. The
  // section id and the heading make 46.
  EXPECT_EQ(written.size(), 46u);
  EXPECT_EQ(written.begin().key(), "question_ui_type");
  // The ten option bodies take positions 6 to 15, so the option images start at 16.
  EXPECT_EQ(std::next(written.begin(), 6).key(), "option_1");
  EXPECT_EQ(std::next(written.begin(), 16).key(), "option_image_1");
  EXPECT_EQ(std::prev(written.end()).key(), "directive");
  EXPECT_EQ(TestQuestionPaperResponse::fromJson(written), row);
  EXPECT_EQ(row.toString().rfind("TestQuestionPaperResponse(id: id-v, testSeriesId: test_series_id-v", 0), 0u);

  Json missing = paperRow();
  missing.erase("option_3");
  EXPECT_THROW(TestQuestionPaperResponse::fromJson(missing), JsonReadError) << "missing, not empty";
  Json nullDirective = paperRow();
  // A null is accepted for section_id but not for directive, although a QuestionDetails document
  // may carry a null directive.
  nullDirective["directive"] = nullptr;
  EXPECT_THROW(TestQuestionPaperResponse::fromJson(nullDirective), JsonReadError);
}

}  // namespace
}  // namespace app::models
