/*
 * Checks the records around subjective tests: the kind of answer a test expects, a user's attempt,
 * stored answers and the reply to a submission. Each record is read from a small Json map, and the
 * attempt is also written back. The tests mark where reading is lenient, as with absent ranks and
 * empty dates, and where it raises JsonReadError.
 */
#include <gtest/gtest.h>

#include "app/models/json.h"
#include "app/models/subjective/subjective_test_attempt.h"
#include "app/models/tests/test_pdf_data.h"

namespace app::models {
namespace {

Json attempt() {
  return Json{{"id", "6101"}, {"user_id", "101"}, {"test_id", "4401"}, {"marks_obtained", "24"},
              {"attempt_datetime", "2026-11-02 10:15:00"}, {"result_datetime", ""}};
}

TEST(SubjectiveRecordsTest, TheAnswerKindIsReadWithoutCaseAndIsPdfOtherwise) {
  // nullopt leaves response_type out altogether, which is a different case from sending an empty
  // text; both end as pdf.
  const std::pair<std::optional<Json>, SubjectiveTestResponseType> cases[] = {
      {Json("PDF"), SubjectiveTestResponseType::pdf},  {Json("Text"), SubjectiveTestResponseType::text},
      {Json("QNA"), SubjectiveTestResponseType::qna},  {Json(""), SubjectiveTestResponseType::pdf},
      {Json("essay"), SubjectiveTestResponseType::pdf}, {std::nullopt, SubjectiveTestResponseType::pdf}};
  for (const auto& [value, kind] : cases) {
    Json test{{"id", "1"}, {"title", "T"}};
    if (value) test["response_type"] = *value;
    SCOPED_TRACE(test.dump());
    EXPECT_EQ(TestPDFData::fromJson(test).responseType, kind);
  }
}

TEST(SubjectiveRecordsTest, AnAttemptReadsItsRankAndDatesLenientlyButNeedsItsKeys) {
  const auto read = SubjectiveTestAttemptResponse::fromJson(Json{{"result", attempt()}});
  // The checks below dereference the optional, so the test must stop here when it is empty.
  ASSERT_TRUE(read.result);
  EXPECT_EQ(read.result->rank, 0) << "absent";
  EXPECT_TRUE(read.result->attemptDatetime);
  EXPECT_FALSE(read.result->resultDatetime) << "an empty date is no date";
  EXPECT_FALSE(read.result->qna);
  // The element is copied out, so it outlives the temporary map that toJson() returns.
  const Json written = read.toJson()["result"];
  EXPECT_EQ(written["attempt_datetime"], "2026-11-02T10:15:00.000");
  EXPECT_TRUE(written["result_datetime"].is_null());
  EXPECT_EQ(written["rank"], 0);
  EXPECT_FALSE(written.contains("QNA")) << "only when present";
  EXPECT_FALSE(SubjectiveTestAttemptResponse::fromJson(Json::object()).result);

  // Lenient means absent only: a missing rank reads as 0, but a rank sent as text fails.
  Json textRank = attempt();
  textRank["rank"] = "3";
  EXPECT_THROW(SubjectiveTestAttemptResponse::fromJson(Json{{"result", textRank}}), JsonReadError);
  Json noUser = attempt();
  noUser.erase("user_id");
  EXPECT_THROW(SubjectiveTestAttemptResponse::fromJson(Json{{"result", noUser}}), JsonReadError);
}

TEST(SubjectiveRecordsTest, StoredAnswersAreTextsAndOnlyTheSuccessMessageAcceptsASubmission) {
  // The numeric question_id becomes the text "501", and missing remarks become an empty text.
  const auto answer = QnaResponse::fromJson(Json{{"question_id", 501}, {"answer", "Even"}});
  EXPECT_EQ(answer.questionId, "501");
  EXPECT_EQ(answer.remarks, "");
  // Both replies carry status 200, so the status cannot decide acceptance. Data that is no number
  // reads as 0, while the text "6200" below becomes 6200.
  const auto refused = PostSubjectiveTestResponse::fromJson(Json{{"status", 200}, {"message", "Closed"}, {"data", "n/a"}});
  EXPECT_EQ(refused.data, 0);
  EXPECT_FALSE(refused.accepted());
  const auto taken =
      PostSubjectiveTestResponse::fromJson(Json{{"status", 200}, {"message", "Submitted Successfully"}, {"data", "6200"}});
  EXPECT_EQ(taken.data, 6200);
  EXPECT_TRUE(taken.accepted());
}

}  // namespace
}  // namespace app::models
