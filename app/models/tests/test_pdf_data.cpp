/*
 * Converts PDF, OMR and subjective tests to and from JSON. Most fields pass through unchanged,
 * driven by tables that pair a key with a member, and reading and writing walk the same tables.
 * The answer kind, the two dates, the completion flag and the question list need their own
 * handling, and are placed between the tables so that the keys are written in a fixed order.
 */
#include "app/models/tests/test_pdf_data.h"

#include <algorithm>
#include <cctype>

#include "app/models/catalogue/carried_value.h"
#include "app/models/catalogue/date_time_value.h"
#include "app/models/json.h"

namespace app::models {

namespace {

using P = TestPDFData;

// Pairs a JSON key with the member that holds its value; one entry serves both directions, so a
// new pass-through field needs only its member and a line in a table.
struct Carried {
  const char* key;
  JsonValue P::*member;
};

// The values kept as sent, each with the key it follows in the written form.
const Carried kHead[] = {{"id", &P::id}};
// The tables are split where a specially handled key comes between: this one follows response_type
// and ends before date_time. Moving an entry changes the written order.
const Carried kMiddle[] = {
    {"title", &P::title},           {"test_series_id", &P::testSeriesId}, {"free_flag", &P::freeFlag},
    {"time", &P::time},             {"questions", &P::questions},         {"marks", &P::marks},
    {"pdf_url", &P::pdfUrl},        {"save_flag", &P::saveFlag},          {"exam_theme", &P::examTheme},
    {"terms_url", &P::termsUrl},    {"positive_marks", &P::positiveMarks}, {"negative_marks", &P::negativeMarks}};
const Carried kAfterDates[] = {
    {"type", &P::type},                       {"option_count", &P::optionCount},
    {"solution_url", &P::solutionUrl},        {"solution_pdf", &P::solutionPdf},
    {"solution_pdf2", &P::solutionPdf2},      {"max_test_attempt", &P::maxTestAttempt},
    {"show_result", &P::showResult},          {"show_rank", &P::showRank},
    {"show_solutions", &P::showSolutions},    {"show_total_students", &P::showTotalStudents}};
const Carried kAfterCompleted[] = {{"remainingtime", &P::remainingtime},
                                   {"enable_negative_marks_for_fifth_option", &P::enableNegativeMarksForFifthOption},
                                   {"all_question_compulsary", &P::allQuestionCompulsary},
                                   {"is_test_attempted", &P::isTestAttempted},
                                   {"solutions_video", &P::solutionsVideo}};

// Written back as "" when absent, so an empty text reads as no date too.
std::optional<P::Moment> optionalDate(const Json& map, const char* key) {
  // The order of the tests matters: the pointer is checked before it is used, and the type before
  // get_ref, which throws on a value that is not a string. Anything else, a number or a blank " "
  // included, goes on to the strict date reader.
  const Json* value = findKey(map, key);
  if (!value || value->is_null() || (value->is_string() && value->get_ref<const std::string&>().empty()))
    return std::nullopt;
  return requireDateTime(map, key);
}

// The empty text is what optionalDate takes for no date, so an absent date survives writing and
// reading again.
Json dateJson(const std::optional<P::Moment>& moment) { return moment ? Json(isoLocalText(*moment)) : Json(""); }

// The table is taken by reference to keep its length N, which the compiler deduces, so no count
// has to be passed or kept in step.
template <std::size_t N>
void readCarried(P& test, const Json& map, const Carried (&keys)[N]) {
  for (const auto& key : keys) test.*key.member = readAny(map, key.key);
}

template <std::size_t N>
void writeCarried(const P& test, Json& map, const Carried (&keys)[N]) {
  for (const auto& key : keys) map[key.key] = (test.*key.member).json();
}

}  // namespace

SubjectiveTestResponseType subjectiveTestResponseTypeOf(const JsonValue& value) {
  if (!value.json().is_string()) return SubjectiveTestResponseType::pdf;
  std::string text = value.json().get<std::string>();
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes. "QnA" becomes "qna" and matches below; " text" keeps its
  // space and ends as pdf.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "text") return SubjectiveTestResponseType::text;
  if (text == "qna") return SubjectiveTestResponseType::qna;
  return SubjectiveTestResponseType::pdf;
}

std::string_view toString(SubjectiveTestResponseType type) {
  switch (type) {
    case SubjectiveTestResponseType::text: return "text";
    case SubjectiveTestResponseType::qna: return "qna";
    // Leaves the switch for the shared return, which also covers a value outside the enumeration.
    case SubjectiveTestResponseType::pdf: break;
  }
  return "pdf";
}

QNA QNA::fromJson(const Json& map) {
  requireMap(map, "QNA");
  return QNA{readAny(map, "id"), readAny(map, "subjective_test_id"), readAny(map, "question_text")};
}

Json QNA::toJson() const {
  return Json{{"id", id.json()}, {"subjective_test_id", subjectiveTestId.json()}, {"question_text", questionText.json()}};
}

TestPDFData TestPDFData::fromJson(const Json& map) {
  requireMap(map, "TestPDFData");
  TestPDFData test;
  readCarried(test, map, kHead);
  // The kind is normalised, so the original spelling is not kept: "TEXT" is written back as
  // "text", and a number or an unknown word as "pdf".
  test.responseType = subjectiveTestResponseTypeOf(readAny(map, "response_type"));
  readCarried(test, map, kMiddle);
  test.dateTime = optionalDate(map, "date_time");
  test.enddatetime = optionalDate(map, "enddatetime");
  readCarried(test, map, kAfterDates);
  // Missing and null both leave the optional empty, which is distinct from false; toJson writes it
  // as null.
  if (const Json* completed = findKey(map, "is_completed"); completed && !completed->is_null())
    test.isCompleted = requireBool(map, "is_completed");
  readCarried(test, map, kAfterCompleted);
  if (const Json* questions = findKey(map, "QNA"); questions && !questions->is_null()) {
    // Checked before the loop, since iterating a JSON object would visit its values as if they
    // were questions.
    if (!questions->is_array()) throw JsonReadError("\"QNA\": expected a list");
    for (const auto& question : *questions) test.qna.push_back(QNA::fromJson(question));
  }
  return test;
}

Json TestPDFData::toJson() const {
  Json map = Json::object();
  writeCarried(*this, map, kHead);
  map["response_type"] = std::string(toString(responseType));
  writeCarried(*this, map, kMiddle);
  map["date_time"] = dateJson(dateTime);
  map["enddatetime"] = dateJson(enddatetime);
  writeCarried(*this, map, kAfterDates);
  map["is_completed"] = orNull(isCompleted);
  writeCarried(*this, map, kAfterCompleted);
  // Started as an array so that a test without questions writes [] and not null, which is what a
  // default Json value would give.
  Json questions = Json::array();
  for (const auto& question : qna) questions.push_back(question.toJson());
  map["QNA"] = std::move(questions);
  return map;
}

}  // namespace app::models
