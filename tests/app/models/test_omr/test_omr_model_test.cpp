/*
 * Checks the OMR test record along its whole path: built from a TestPDFData, given an answer sheet
 * by initialize(), marked with attemptQuestion, then stored as text and read back. It also covers
 * the solution key, which is read and written separately. Records of the wrong kind must raise
 * JsonReadError, while a few values fall back to defaults. Copies of a test share one sheet, so a
 * mark made in one shows in the others.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/tests/test_pdf_data.h"

namespace app::models {
namespace {

// An OMR test of a series as the back-end sends it.
Json pdfRecord() {
  // The kinds are mixed on purpose: positive_marks is a text and negative_marks a number, and
  // exam_theme is a number although it is kept as text.
  return Json::parse(R"({
    "id": "4203", "title": "Banking OMR Practice Sheet", "test_series_id": "32", "free_flag": "1", "time": "15",
    "questions": "3", "marks": "20", "pdf_url": "http://host/paper.pdf", "save_flag": "0", "exam_theme": 1,
    "terms_url": "http://host/terms", "positive_marks": "2", "negative_marks": 0.5,
    "date_time": "2024-01-31 10:15:00", "enddatetime": "2030-12-31 23:59:00", "type": "OMR", "option_count": "5",
    "solution_url": "http://host/key.json", "solution_pdf": "http://host/s1.pdf", "solution_pdf2": "",
    "max_test_attempt": "3", "show_result": "1", "show_rank": "1", "show_solutions": "1", "show_total_students": "1",
    "is_completed": false, "remainingtime": 900, "enable_negative_marks_for_fifth_option": "0",
    "all_question_compulsary": "0", "is_test_attempted": false, "solutions_video": "http://host/v.mp4"})");
}

// Errors can come from either step, the reading of the record or the conversion into a test, so
// the refusal tests below cover both together.
TestOmrModel fromRecord(const Json& record) { return TestOmrModel::fromPdfData(TestPDFData::fromJson(record)); }

TEST(TestOmrModelTest, AFreshTestTakesTheRecordsValuesAndWritesItsKeysInTheirOrder) {
  TestOmrModel test = fromRecord(pdfRecord());
  EXPECT_EQ(test.id, "4203");
  EXPECT_EQ(test.version, "");
  EXPECT_EQ(test.testSeriesId, "32");
  EXPECT_EQ(test.examTheme, "1") << "a number becomes its text";
  EXPECT_EQ(test.optionCount, "5");
  EXPECT_EQ(test.completed, "0");
  EXPECT_EQ(test.timeRemaining, "");
  EXPECT_DOUBLE_EQ(test.positiveMarks, 2.0);
  EXPECT_DOUBLE_EQ(test.negativeMarks, 0.5);
  // Rows exist only after initialize(), even though the question count is already known.
  EXPECT_TRUE(test.rows().empty());
  EXPECT_EQ(test.remainingtime, 900);
  EXPECT_EQ(test.type, "OMR");

  // The order is part of what is checked, so a new key has to be added here at the place where
  // toMap() writes it.
  const std::vector<std::string> order{"id", "version", "title", "testSeriesId", "freeFlag", "optionCount", "time", "questions",
                                       "marks", "saveFlag", "examTheme", "completed", "timeRemaining", "pdfUrl", "positiveMarks",
                                       "negativeMarks", "testAttempt", "is_completed", "is_test_attempted", "terms_url", "date_time",
                                       "enddatetime", "type", "solution_url", "solution_pdf", "solutions_video", "solution_pdf2",
                                       "max_test_attempt", "show_result", "show_rank", "show_solutions", "show_total_students",
                                       "remainingtime", "enable_negative_marks_for_fifth_option", "all_question_compulsary"};
  std::vector<std::string> written;
  // The map needs a name because items() only refers to it; before C++23, a temporary would be
  // destroyed before the loop body ran.
  const Json map = test.toMap();
  for (const auto& [key, value] : map.items()) written.push_back(key);
  EXPECT_EQ(written, order);
}

TEST(TestOmrModelTest, WrittenAndReadBackItKeepsEveryMemberTheOrderAndBothDates) {
  TestOmrModel test = fromRecord(pdfRecord());
  test.initialize();
  // The index counts from 0, so 1 marks the row whose questionNo is "2", with "E" as the option
  // and 40 as the time consumed.
  test.attemptQuestion(1, "E", 40);
  test.timeRemaining = "845";
  const std::string text = test.toJson();
  const TestOmrModel back = TestOmrModel::fromJson(text);
  // The sheet read back is a separate one, so equality has to compare the rows themselves and not
  // whether they are shared.
  EXPECT_EQ(back, test);
  EXPECT_EQ(back.toJson(), text) << "same keys, same order";
  EXPECT_EQ(back.dateTime, test.dateTime);
  EXPECT_EQ(back.enddatetime, test.enddatetime);
  ASSERT_TRUE(back.dateTime);
  EXPECT_EQ(back.rows().at(1), (TestOmrAttemptModel{"2", "E", 40, TestOmrAttemptState::attempted}));
  // The state is stored as a code in text form; attempted is written as "2".
  EXPECT_EQ(Json::parse(text)["testAttempt"][1].dump(), R"({"questionNo":"2","optionSelected":"E","timeConsumed":40,"state":"2"})");
}

TEST(TestOmrModelTest, MissingOptionCountAndMarksTakeTheirDefaults) {
  struct Case {
    const char* name;
    Json positive, negative;
    double positiveMarks, negativeMarks;
  };
  // Marks may come as text or as numbers with the same result. The "absent" case sends null and
  // gets 1.0 for a right answer and 0.0 for a wrong one.
  for (const Case& c : {Case{"text", "2", "0.25", 2.0, 0.25}, Case{"numbers", 2, 1, 2.0, 1.0}, Case{"absent", nullptr, nullptr, 1.0, 0.0}}) {
    SCOPED_TRACE(c.name);
    Json record = pdfRecord();
    record.erase("option_count");
    record.erase("free_flag");
    record["positive_marks"] = c.positive;
    record["negative_marks"] = c.negative;
    const TestOmrModel test = fromRecord(record);
    EXPECT_EQ(test.optionCount, "4");
    // A missing free_flag becomes the text "null", whereas a missing option count gets a usable
    // default of "4".
    EXPECT_EQ(test.freeFlag, "null");
    EXPECT_DOUBLE_EQ(test.positiveMarks, c.positiveMarks);
    EXPECT_DOUBLE_EQ(test.negativeMarks, c.negativeMarks);
  }
}

TEST(TestOmrModelTest, ARecordOfTheWrongKindsCannotBecomeATest) {
  // Kinds are not converted freely: a numeric id or question count is refused, although a numeric
  // exam_theme is accepted. "two" is of the right kind, since marks may be text, but cannot be
  // read as a number.
  const std::pair<const char*, Json> wrong[] = {{"id", 4203},
                                                {"pdf_url", nullptr},
                                                {"questions", 3},
                                                {"remainingtime", "900"},
                                                {"is_test_attempted", "0"},
                                                {"terms_url", 5},
                                                {"positive_marks", "two"}};
  for (const auto& [key, value] : wrong) {
    SCOPED_TRACE(key);
    Json record = pdfRecord();
    record[key] = value;
    EXPECT_THROW(fromRecord(record), JsonReadError);
  }
}

TEST(TestOmrModelTest, CopiesShareTheSheetAndTheSheetStartsUnanswered) {
  TestOmrModel test = fromRecord(pdfRecord());
  test.initialize();
  // The loop below indexes three rows, so the test has to stop if the sheet has another size.
  ASSERT_EQ(test.rows().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(test.rows()[i], (TestOmrAttemptModel{std::to_string(i + 1), "", 0, TestOmrAttemptState::unattempted}));
  // copyWith("600") changes the remaining time of the copy alone; the sheet is not duplicated.
  TestOmrModel copy = test.copyWith("600");
  EXPECT_EQ(copy.timeRemaining, "600");
  EXPECT_EQ(test.timeRemaining, "");
  copy.attemptQuestion(2, "B", 40);
  // Row 2 is first marked "B" through the copy and then "C" through the original. Reading "C" and
  // 41 from the copy proves there is one sheet. Code that needs an independent sheet cannot rely
  // on copyWith.
  test.attemptQuestion(2, "C", 41);
  EXPECT_EQ(copy.rows()[2].optionSelected, "C") << "a mark made through one is seen through all";
  EXPECT_EQ(copy.rows()[2].timeConsumed, 41);
}

TEST(TestOmrModelTest, AStoredRowOfAnUnknownStateFailsTheRecord) {
  TestOmrModel test = fromRecord(pdfRecord());
  test.initialize();
  Json map = test.toMap();
  map["testAttempt"][0]["state"] = "4";
  // A try block is used because the message matters too. FAIL() returns from the test without
  // throwing, so the catch below sees only errors from fromMap.
  try {
    TestOmrModel::fromMap(map);
    FAIL() << "read";
  } catch (const JsonReadError& e) {
    EXPECT_STREQ(e.what(), "Unknown value: 4");
  }
  // A new map is taken, because the old one still holds the unknown state and would fail for that
  // reason.
  map = test.toMap();
  map.erase("pdfUrl");
  EXPECT_THROW(TestOmrModel::fromMap(map), JsonReadError);
  map = test.toMap();
  // A missing positiveMarks gets its default and a null date stays empty, while the missing pdfUrl
  // above is fatal.
  map.erase("positiveMarks");
  map["date_time"] = nullptr;
  const TestOmrModel lenient = TestOmrModel::fromMap(map);
  EXPECT_DOUBLE_EQ(lenient.positiveMarks, 1.0);
  EXPECT_FALSE(lenient.dateTime);
}

TEST(TestOmrSolutionModelTest, AKeyWithoutRowsHasNoneAndRowsWriteAllSevenKeys) {
  EXPECT_FALSE(TestOmrSolutionModel::fromJson(Json::object()).data);
  // A key without a row list writes no "data" at all, so absence survives a round trip; it is not
  // turned into an empty list or null.
  EXPECT_EQ(TestOmrSolutionModel{}.toJson().dump(), "{}");
  // Only two of the seven row keys are sent; the other five must appear as null when written.
  const auto key = TestOmrSolutionModel::fromJson(Json{{"data", Json::array({Json{{"question_no", 1}, {"solution", "C"}}})}});
  ASSERT_TRUE(key.data);
  ASSERT_EQ(key.data->size(), 1u);
  EXPECT_EQ(key.data->at(0).solution, "C");
  EXPECT_EQ(key.toJson().dump(),
            R"({"data":[{"question_no":1,"solution":"C","solution_heading":null,"solution_text":null,"solution_video":null,)"
            R"("solution_image_1":null,"solution_image_2":null}]})");
  EXPECT_EQ(TestOmrSolutionModel::fromJson(key.toJson()), key);
}

}  // namespace
}  // namespace app::models
