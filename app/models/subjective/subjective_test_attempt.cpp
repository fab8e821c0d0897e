/*
 * Reads a subjective test attempt, its stored answers and the reply to a submission, and writes
 * the attempt and the answers back as JSON. Most optional texts go through tables of key and
 * member shared by reading and writing, while ids, dates and rank are handled one by one because
 * their rules differ. Strictness is mixed: an id or date key without a text fails the read, but a
 * date text that cannot be parsed only leaves its member empty.
 */
#include "app/models/subjective/subjective_test_attempt.h"

#include "app/models/catalogue/date_time_value.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"
#include "platform/text/date_parse.h"
#include "platform/text/number_text.h"

namespace app::models {

namespace {

using R = SubjectiveTestAttemptResult;
using Text = std::optional<std::string> R::*;

// The optional texts between "test_id" and "attempt_datetime", in their order.
const std::pair<const char*, Text> kLeadingTexts[] = {
    {"response_pdf_link", &R::responsePdfLink}, {"marks_obtained", &R::marksObtained},
    {"section_1_marks", &R::section1Marks},     {"section_2_marks", &R::section2Marks},
    {"section_3_marks", &R::section3Marks},     {"section_4_marks", &R::section4Marks},
    {"section_5_marks", &R::section5Marks},     {"section_1_name", &R::section1Name},
    {"section_2_name", &R::section2Name},       {"section_3_name", &R::section3Name},
    {"section_4_name", &R::section4Name},       {"section_5_name", &R::section5Name},
    {"result_pdf_link", &R::resultPdfLink},     {"result_status", &R::resultStatus},
    {"remark", &R::remark},
};
// Kept apart from the leading texts because these two keys come after "rank"; merged into one
// table, they would be written ahead of the dates.
const std::pair<const char*, Text> kTrailingTexts[] = {{"solutions_video", &R::solutionsVideo},
                                                       {"solution_pdf_link", &R::solutionPdfLink}};

// Turns a parse failure into none, so one malformed date does not cost the whole attempt.
std::optional<R::Moment> lenientDate(const std::string& text) {
  try {
    return platform::parseIsoDateTime(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Json dateJson(const std::optional<R::Moment>& moment) { return moment ? Json(isoLocalText(*moment)) : Json(); }

using Q = QnaResponse;
const std::pair<const char*, std::string Q::*> kQnaFields[] = {
    {"id", &Q::id},          {"subjective_test_id", &Q::subjectiveTestId}, {"subjective_result_id", &Q::subjectiveResultId},
    {"question_id", &Q::questionId}, {"user_id", &Q::userId},              {"answer", &Q::answer},
    {"remarks", &Q::remarks},        {"question", &Q::question},
};

}  // namespace

QnaResponse QnaResponse::fromJson(const Json& map) {
  requireMap(map, "QnaResponse");
  QnaResponse answer;
  // An absent value becomes "", and toJson then writes "" and not null.
  for (const auto& [key, member] : kQnaFields) answer.*member = readText(map, key).value_or("");
  return answer;
}

Json QnaResponse::toJson() const {
  Json map = Json::object();
  for (const auto& [key, member] : kQnaFields) map[key] = this->*member;
  return map;
}

// Any other number gives a pair of two empty values, not an error. Section 3, for example, gives
// section3Name and section3Marks.
std::pair<std::optional<std::string>, std::optional<std::string>> R::section(int n) const {
  switch (n) {
    case 1: return {section1Name, section1Marks};
    case 2: return {section2Name, section2Marks};
    case 3: return {section3Name, section3Marks};
    case 4: return {section4Name, section4Marks};
    case 5: return {section5Name, section5Marks};
    default: return {};
  }
}

R R::fromJson(const Json& map) {
  requireMap(map, "SubjectiveTestAttemptResult");
  R result;
  result.id = requireText(map, "id");
  result.userId = requireText(map, "user_id");
  result.testId = requireText(map, "test_id");
  for (const auto& [key, member] : kLeadingTexts) result.*member = readText(map, key);
  // Two steps with different rules: requireText insists that the key holds a text, then
  // lenientDate accepts any content. A missing key fails the read, while the text "soon" gives an
  // empty date.
  result.attemptDatetime = lenientDate(requireText(map, "attempt_datetime"));
  result.resultDatetime = lenientDate(requireText(map, "result_datetime"));
  result.base64 = readText(map, "base64").value_or("");
  // Missing or null becomes 0, so afterwards it cannot be told apart from a rank sent as 0.
  result.rank = requireIntOrNull(map, "rank").value_or(0);
  for (const auto& [key, member] : kTrailingTexts) result.*member = readText(map, key);
  // Null counts as absent here and leaves qna empty; a list that is sent must be readable in full.
  if (const Json* list = findKey(map, "QNA"); list && !list->is_null())
    result.qna = home::requireRecords<QnaResponse>(map, "QNA");
  return result;
}

Json R::toJson() const {
  Json map{{"id", id}, {"user_id", userId}, {"test_id", testId}};
  for (const auto& [key, member] : kLeadingTexts) map[key] = orNull(this->*member);
  map["attempt_datetime"] = dateJson(attemptDatetime);
  map["result_datetime"] = dateJson(resultDatetime);
  map["base64"] = base64;
  map["rank"] = rank;
  for (const auto& [key, member] : kTrailingTexts) map[key] = orNull(this->*member);
  // Unlike the optional texts, which are written as null, an absent list leaves its key out.
  if (qna) map["QNA"] = home::recordsJson(*qna);
  return map;
}

SubjectiveTestAttemptResponse SubjectiveTestAttemptResponse::fromJson(const Json& map) {
  requireMap(map, "SubjectiveTestAttemptResponse");
  SubjectiveTestAttemptResponse reply;
  if (const Json* result = findKey(map, "result")) reply.result = R::fromJson(*result);
  return reply;
}

Json SubjectiveTestAttemptResponse::toJson() const {
  Json map = Json::object();
  // Without an attempt the outcome is an empty object.
  if (result) map["result"] = result->toJson();
  return map;
}

PostSubjectiveTestResponse PostSubjectiveTestResponse::fromJson(const Json& map) {
  requireMap(map, "PostSubjectiveTestResponse");
  PostSubjectiveTestResponse reply;
  reply.status = requireInt(map, "status");
  reply.message = requireText(map, "message");
  // The number is taken from the value's text: "12" gives 12, while "abc" or an absent value gives
  // 0. Status and message have no such fallback.
  const auto data = readText(map, "data");
  reply.data = data ? platform::tryParseInt(*data).value_or(0) : 0;
  return reply;
}

}  // namespace app::models
