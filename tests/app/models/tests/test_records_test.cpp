/*
 * Checks the records for test lists, sections, attempts, results, ranks and solutions against
 * sample files of the development server and small inline documents. The usual pattern is to read
 * a good document, compare what is written back, then damage one key in a fresh copy and expect
 * JsonReadError. Key lists are compared in order, so the writers' key order is part of what is
 * fixed here. Several tests index straight into the sample data, so editing those files can break
 * them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/models/tests/end_test_attempt_response.h"
#include "app/models/tests/test_maker_generate_questions_response.h"
#include "app/models/tests/test_question_solution.h"
#include "app/models/tests/test_result_model.h"
#include "app/models/tests/test_result_rank.h"
#include "app/models/tests/test_result_response.h"
#include "app/models/tests/test_section_response.h"
#include "app/models/tests/test_series_subject.h"
#include "app/models/tests/test_term.h"
#include "app/models/tests/test_title_response_model.h"

namespace app::models {
namespace {

// The sample institute's tests of one subject, as the back-end sends them.
Json sampleTests() {
  // If the file cannot be opened, the parse throws and the test fails. A renamed key does not fail
  // here: operator[] on this non-const value yields null, and the trouble appears later in the
  // test that uses it.
  std::ifstream file(std::string(BF_SOURCE_DIR) + "/devserver/data/tests/institute.json");
  return Json::parse(file)["tests"]["311"];
}

// Adds status and message after the lists, while the record writes status first. The key order
// checked later therefore comes from the writer and not from this input.
Json testsReply() {
  Json reply = sampleTests();
  reply["status"] = 200;
  reply["message"] = "Success";
  return reply;
}

// Keeps the stored order, so comparing two results checks the sequence of keys as well as their
// names.
std::vector<std::string> keysOf(const Json& map) {
  std::vector<std::string> keys;
  for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(TestTitleDataTest, WritesTheFiftyFourKeysInOrderAndReadsThemBack) {
  const Json sent = sampleTests()["test_titles"][0];
  const auto test = TestTitleData::fromJson(sent);
  EXPECT_FALSE(test.fromTestMaker) << "absent";
  EXPECT_FALSE(test.resultDateTime);

  const Json written = test.toJson();
  std::vector<std::string> expected = keysOf(sent);
  // from_test_maker is absent from the sample, but is written with its default and in last place.
  // The sample's 53 keys plus this one make 54.
  expected.push_back("from_test_maker");
  ASSERT_EQ(written.size(), 54u);
  EXPECT_EQ(keysOf(written), expected);
  // Dates are written in one ISO form with milliseconds, while an absent result date is written as
  // null.
  EXPECT_EQ(written["date_time"], "2024-01-31T10:15:00.000");
  EXPECT_EQ(written["enddatetime"], "2030-12-31T23:59:00.000");
  EXPECT_TRUE(written["result_date_time"].is_null());
  EXPECT_EQ(written["from_test_maker"], false);
  EXPECT_EQ(TestTitleData::fromJson(written), test);

  const auto done = test.copyWith({.isCompleted = true, .thumbnail = JsonValue(Json("logo.png"))});
  EXPECT_TRUE(done.isCompleted);
  EXPECT_EQ(textForm(done.thumbnail), "logo.png");
  EXPECT_EQ(done.title, test.title);
  EXPECT_EQ(test.toString().rfind("TestTitleData(id: 4101, title: Full Mock 1", 0), 0u);
}

// Reading is all or nothing: several cases damage the second test only, and the good first one
// does not rescue the reply. The sample subject must therefore keep at least two titled tests and
// one PDF test.
TEST(TestTitleDataTest, OneBadTestFailsTheWholeList) {
  using Change = std::function<void(Json&)>;
  const struct {
    const char* what;
    Change change;
  } bad[] = {
      {"no is_completed", [](Json& r) { r["test_titles"][1].erase("is_completed"); }},
      {"is_completed as text", [](Json& r) { r["test_titles"][1]["is_completed"] = "true"; }},
      {"no is_test_attempted", [](Json& r) { r["test_titles"][0].erase("is_test_attempted"); }},
      {"no date_time", [](Json& r) { r["test_titles"][0].erase("date_time"); }},
      {"enddatetime unreadable", [](Json& r) { r["test_titles"][0]["enddatetime"] = "soon"; }},
      {"from_test_maker as text", [](Json& r) { r["test_titles"][0]["from_test_maker"] = "1"; }},
      {"no test_subjective", [](Json& r) { r.erase("test_subjective"); }},
      {"no message", [](Json& r) { r.erase("message"); }},
      {"a PDF test's date unreadable", [](Json& r) { r["test_pdf"][0]["date_time"] = "31/01/2024"; }},
  };
  for (const auto& c : bad) {
    // A fresh copy for each case keeps one change from hiding or causing the failure of the next.
    Json reply = testsReply();
    c.change(reply);
    EXPECT_THROW(TestTitleResponseModel::fromJson(reply), JsonReadError) << c.what;
  }

  Json empty = testsReply();
  // Lists may be empty but not missing: these three empty ones read well, while erasing
  // test_subjective above throws.
  empty["test_titles"] = Json::array();
  empty["test_pdf"] = Json::array();
  empty["test_subjective"] = Json::array();
  EXPECT_TRUE(TestTitleResponseModel::fromJson(empty).testTitles.empty());
  const Json written = TestTitleResponseModel::fromJson(testsReply()).toJson();
  EXPECT_EQ(keysOf(written), (std::vector<std::string>{"status", "test_titles", "test_pdf", "test_subjective", "message"}));
}

TEST(TestPDFDataTest, KindsDatesAndQuestions) {
  const Json subjective = sampleTests()["test_subjective"][0];
  const auto test = TestPDFData::fromJson(subjective);
  EXPECT_EQ(test.responseType, SubjectiveTestResponseType::qna) << "\"QNA\", ignoring case";
  // An absent date on this record is written as an empty string, not as null like the result date
  // of TestTitleData. The round trip below shows that the empty string reads back as no date.
  EXPECT_FALSE(test.dateTime);
  ASSERT_EQ(test.qna.size(), 1u);
  const Json written = test.toJson();
  EXPECT_EQ(written.size(), 33u);
  EXPECT_EQ(written["date_time"], "") << "an absent date";
  EXPECT_EQ(written["response_type"], "qna");
  EXPECT_EQ(TestPDFData::fromJson(written), test);

  // The kind never fails the read: null, an unknown word and a number each fall back to pdf.
  // is_completed is strict by contrast, as the "0" at the end of this test shows.
  for (Json kind : {Json(nullptr), Json("essay"), Json(3)}) {
    Json other = subjective;
    other["response_type"] = kind;
    EXPECT_EQ(TestPDFData::fromJson(other).responseType, SubjectiveTestResponseType::pdf) << kind;
  }
  Json dated = sampleTests()["test_pdf"][0];
  EXPECT_EQ(TestPDFData::fromJson(dated).toJson()["enddatetime"], "2030-12-31T23:59:00.000");
  dated["is_completed"] = "0";
  EXPECT_THROW(TestPDFData::fromJson(dated), JsonReadError);
}

TEST(TestSectionResponseTest, SectionsAreStrictAndWrittenInOrder) {
  const Json section = Json::parse(R"({"section_id": "A1", "section_image_link": "", "section_title": "Quant",
    "max_question": 3, "cutoff_score": "2", "is_optional": "0", "part_title": "Part A"})");
  const Json reply{{"status", 200}, {"msg", "ok"}, {"data", Json::array({section})}, {"message", "Success"}};
  const auto read = TestSectionResponse::fromJson(reply);
  EXPECT_EQ(read.toJson(), reply);
  EXPECT_EQ(keysOf(read.data[0].toJson()), keysOf(section));
  // The debug text has its own order and labels: cutoff_score comes last here but before
  // is_optional in the JSON. A change to one does not carry over to the other.
  EXPECT_EQ(read.data[0].toString(),
            "SectionDetails(sectionId: A1, sectionImageLink: , sectionTitle: Quant, maxQuestion: 3, isoptional: 0, "
            "part_title: Part A, cutoff_score: 2)");

  for (const char* key : {"max_question", "part_title"}) {
    Json bad = reply;
    // max_question is given as text where a number is required, and part_title as null where text
    // is required. The std::string is needed because comparing two char pointers would compare
    // addresses.
    bad["data"][0][key] = key == std::string("max_question") ? Json("3") : Json(nullptr);
    EXPECT_THROW(TestSectionResponse::fromJson(bad), JsonReadError) << key;
  }
  Json noMsg = reply;
  noMsg.erase("msg");
  EXPECT_THROW(TestSectionResponse::fromJson(noMsg), JsonReadError);
}

TEST(TestReplyRecordsTest, RequiredKeysAndTheirKinds) {
  // The two dates differ in form, one with a space and one with a T, and both must be readable.
  // The flags and marks in this record are texts, not booleans or numbers.
  const Json attempt = Json::parse(R"({"id": "88101", "test_id": "4101", "user_id": "101", "is_completed": "true",
    "is_attempted": "true", "answer": "a", "answer_url": "a", "time_remaining": "312", "marks": "7.5",
    "started_on": "2024-01-31 10:15:00", "updated_on": "2024-01-31T10:35:09"})");
  const Json ended{{"status", 200}, {"msg", "ok"}, {"data", Json{{"test_attempt", attempt}}}, {"message", "Success"}};
  const auto reply = EndTestAttemptResponse::fromJson(ended);
  EXPECT_EQ(reply.toJson()["data"]["test_attempt"]["started_on"], "2024-01-31T10:15:00.000");

  Json record = attempt;
  // The attempt inside a result needs more keys than the one that ends a test, which was read
  // above without these three. They are added at the end because the key order is compared below.
  for (auto [key, value] : {std::pair{"is_revaluated", "0"}, {"deleted", "0"}, {"updated_marks", "7.5"}}) record[key] = value;
  const Json withUrls{{"status", 200}, {"msg", "ok"},
                      {"data", Json{{"test_attempt", record}, {"questions", "q"}, {"questions2", ""}}}, {"message", "ok"}};
  EXPECT_EQ(keysOf(TestResultResponse::fromJson(withUrls).data.testAttempt.toJson()), keysOf(record));

  const Json termReply = Json::parse(R"({"status": 200, "msg": "ok",
    "data": {"id": "1", "test_id": "4101", "terms": "", "terms_url": ""}})");
  EXPECT_EQ(TestTerm::fromJson(termReply).toJson(), termReply);

  // Each entry is a complete read to run later. The lambdas change a copy and capture the good
  // documents by reference, which works because they are called while this function's locals still
  // exist.
  const struct {
    const char* what;
    std::function<void()> read;
  } bad[] = {
      {"an attempt's marks as a number", [&] { Json j = ended; j["data"]["test_attempt"]["marks"] = 7.5; EndTestAttemptResponse::fromJson(j); }},
      {"an attempt's date unreadable", [&] { Json j = ended; j["data"]["test_attempt"]["updated_on"] = "later"; EndTestAttemptResponse::fromJson(j); }},
      {"an attempt record without updated_marks", [&] { Json j = withUrls; j["data"]["test_attempt"].erase("updated_marks"); TestResultResponse::fromJson(j); }},
      {"no questions2", [&] { Json j = withUrls; j["data"].erase("questions2"); TestResultResponse::fromJson(j); }},
      {"terms_url null", [&] { Json j = termReply; j["data"]["terms_url"] = nullptr; TestTerm::fromJson(j); }},
      {"a rank reply's message as text", [] { TestResultRankResponse::fromJson(Json{{"status", 200}, {"message", "ok"}, {"data", Json::object()}}); }},
      {"a subject's is_paid as text", [] {
         // The other four keys are valid texts, so is_paid given as "1" is the only thing left to
         // cause the throw.
         TestSeriesSubjectDataModel::fromJson(Json{{"subjectid", "1"}, {"subject_name", "a"}, {"subject_logo", ""}, {"sortingparam", "1"}, {"is_paid", "1"}});
       }},
      {"a generation without msg", [] { TestMakerGenerateQuestionsResponse::fromJson(Json{{"status", 200}, {"message", "ok"}}); }},
  };
  for (const auto& c : bad) EXPECT_THROW(c.read(), JsonReadError) << c.what;

  // The message of a rank reply is a number, here 200, and text in its place throws, as the table
  // above shows.
  const auto rank = TestResultRankResponse::fromJson(
      Json{{"status", 200}, {"message", 200}, {"data", Json{{"rank", "4"}, {"total", 420}, {"highestMarks", "10"}}}});
  // highestMarks was sent but is not written back. rank stays a text and total stays a number.
  EXPECT_EQ(rank.toJson()["data"], (Json{{"rank", "4"}, {"total", 420}}));
  // A generation reply may lack data, which then reads as null, so a failure reply can still be
  // read. msg must be there even when it is empty.
  EXPECT_TRUE(TestMakerGenerateQuestionsResponse::fromJson(Json{{"status", 500}, {"msg", ""}, {"message", "No questions"}})
                  .data.isNull());
}

TEST(TestResultModelTest, TheAnalysisDocumentIsStrict) {
  std::ifstream file(std::string(BF_SOURCE_DIR) + "/devserver/data/tests/analysis/4101.json");
  const Json document = Json::parse(file);
  const auto analysis = TestResultModel::fromJson(document);
  // Relies on the sample having at least five entries in its marks distribution, and on the count
  // being text.
  EXPECT_EQ(analysis.marksDistData[4].count, "23");
  // attemptId is carried as it arrived, so the average's value need not be text. Code using it has
  // to check its kind first.
  EXPECT_FALSE(analysis.compare.average.attemptId.json().is_string());

  // The values have the wrong shape for their keys: a number for a text, an object for a list and
  // a text for an object.
  for (auto [key, value] : {std::pair{"title", Json(3)}, {"rankPredictor", Json::object()}, {"compare", Json("x")}}) {
    Json bad = document;
    bad[key] = value;
    EXPECT_THROW(TestResultModel::fromJson(bad), JsonReadError) << key;
  }
  Json noTitle = document;
  noTitle.erase("title");
  EXPECT_THROW(TestResultModel::fromJson(noTitle), JsonReadError);
  Json rankAsText = document;
  // Strictness reaches into the nested lists: a rank must be a number there, even if the text
  // would convert cleanly.
  rankAsText["rankPredictor"][0]["rank"] = "360";
  EXPECT_THROW(TestResultModel::fromJson(rankAsText), JsonReadError);
}

// This record is the lenient one: with only two keys sent, it reads, and 49 keys are written. The
// nulls count as absent when read again, so the round trip gives an equal record.
TEST(TestQuestionSolutionTest, EveryKeyIsWrittenAbsentOnesAsNull) {
  const auto row = TestQuestionSolution::fromJson(Json{{"id", "9"}, {"image_check", "1"}});
  const Json written = row.toJson();
  EXPECT_EQ(written.size(), 49u);
  EXPECT_EQ(written.begin().key(), "id");
  EXPECT_EQ(std::prev(written.end()).key(), "image_check");
  EXPECT_TRUE(written["question"].is_null());
  EXPECT_EQ(TestQuestionSolution::fromJson(written), row);
  // Lenient about absence does not mean lenient about kind: a key that is present with a number
  // where text belongs still throws.
  EXPECT_THROW(TestQuestionSolution::fromJson(Json{{"positive_marks", 2}}), JsonReadError);
  EXPECT_THROW(TestSolutionResponse::fromJson(Json::object()), JsonReadError) << "a document is a list";
}

}  // namespace
}  // namespace app::models
