/*
 * Builds the answer sheet a student marks, either from a test record or from its stored JSON, and
 * writes it back as JSON. A sheet from fromPdfData has no rows, so initialize has to run before
 * attemptQuestion can mark one, while fromMap and fromJson bring the rows along. Tables of keys
 * and member pointers drive both reading and writing, which keeps the two directions in step.
 * Malformed input is refused with a JsonReadError. The answer key has its own pair of types, read
 * and written separately from the sheet.
 */
#include "app/models/test_omr/test_omr_model.h"

#include <charconv>

#include "app/models/catalogue/date_time_value.h"
#include "app/models/json.h"
#include "app/models/tests/test_pdf_data.h"
#include "platform/text/date_parse.h"
#include "platform/text/format_error.h"

namespace app::models {

namespace {

using M = TestOmrModel;
using OptionalText = std::optional<std::string>;

// The fourteen texts the JSON form requires, in their order.
struct TextKey {
  const char* key;
  std::string M::*member;
};
// fromMap and toMap both walk this table, so a text added here is written and at once required on
// reading: stored copies without the key are then refused.
const TextKey kTexts[] = {{"id", &M::id},
                          {"version", &M::version},
                          {"title", &M::title},
                          {"testSeriesId", &M::testSeriesId},
                          {"freeFlag", &M::freeFlag},
                          {"optionCount", &M::optionCount},
                          {"time", &M::time},
                          {"questions", &M::questions},
                          {"marks", &M::marks},
                          {"saveFlag", &M::saveFlag},
                          {"examTheme", &M::examTheme},
                          {"completed", &M::completed},
                          {"timeRemaining", &M::timeRemaining},
                          {"pdfUrl", &M::pdfUrl}};

// The optional texts after the dates, in their order; the test record names them alike.
struct OptionalTextKey {
  const char* key;
  OptionalText M::*member;
  // Only fromPdfData reads through source; fromMap and toMap need just the key and the member.
  JsonValue TestPDFData::*source;
};
const OptionalTextKey kAfterDates[] = {
    {"type", &M::type, &TestPDFData::type},
    {"solution_url", &M::solutionUrl, &TestPDFData::solutionUrl},
    {"solution_pdf", &M::solutionPdf, &TestPDFData::solutionPdf},
    {"solutions_video", &M::solutionsVideo, &TestPDFData::solutionsVideo},
    {"solution_pdf2", &M::solutionPdf2, &TestPDFData::solutionPdf2},
    {"max_test_attempt", &M::maxTestAttempt, &TestPDFData::maxTestAttempt},
    {"show_result", &M::showResult, &TestPDFData::showResult},
    {"show_rank", &M::showRank, &TestPDFData::showRank},
    {"show_solutions", &M::showSolutions, &TestPDFData::showSolutions},
    {"show_total_students", &M::showTotalStudents, &TestPDFData::showTotalStudents}};
// Kept apart from kAfterDates because remainingtime, a number, is handled between the two lists
// when reading and when writing.
const OptionalTextKey kLast[] = {
    {"enable_negative_marks_for_fifth_option", &M::enableNegativeMarksForFifthOption,
     &TestPDFData::enableNegativeMarksForFifthOption},
    {"all_question_compulsary", &M::allQuestionCompulsary, &TestPDFData::allQuestionCompulsary}};

// Being noreturn lets the callers use it as the last step of a branch without returning a value
// after it.
[[noreturn]] void refuse(const std::string& key, const std::string& expected) {
  throw JsonReadError("\"" + key + "\": expected " + expected);
}

// Null fails the text check too, so an absent value is refused rather than read as empty.
std::string requiredText(const JsonValue& value, const char* key) {
  if (!value.json().is_string()) refuse(key, "text");
  return value.json().get<std::string>();
}

OptionalText optionalText(const JsonValue& value, const char* key) {
  if (value.isNull()) return std::nullopt;
  if (!value.json().is_string()) refuse(key, "text or nothing");
  return value.json().get<std::string>();
}

// Any value as text, an absent one as "null" (the free flag and the exam theme).
std::string anyAsText(const JsonValue& value) {
  // Text is returned as it stands because dump would put quotes around it; a number 1 becomes "1"
  // and true becomes "true".
  if (value.json().is_string()) return value.json().get<std::string>();
  return value.json().dump();
}

// A number, or text holding one; `fallback` when absent.
double marksOf(const JsonValue& value, const char* key, double fallback) {
  const Json& json = value.json();
  if (json.is_null()) return fallback;
  if (json.is_number()) return json.get<double>();
  const std::string text = anyAsText(value);
  try {
    std::size_t used = 0;
    const double parsed = std::stod(text, &used);
    // stod stops at the first character it can't use, so the whole text must have been consumed:
    // "0.25" uses 4 of 4 and passes, "4abc" uses 1 of 4 and is refused. Empty or wordy text makes
    // stod throw, which ends in the same refusal.
    if (used == text.size()) return parsed;
  } catch (const std::exception&) {
  }
  refuse(key, "a number");
}

// Strict on purpose of type: the text "true" or the number 1 is refused, not converted.
std::optional<bool> optionalBool(const Json& value, const char* key) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_boolean()) refuse(key, "true, false or nothing");
  return value.get<bool>();
}

std::optional<std::int64_t> optionalInt(const Json& value, const char* key) {
  if (value.is_null()) return std::nullopt;
  // A number with a fraction part in its notation, such as 3.0, is no integer to the JSON library
  // and is refused as well.
  if (!value.is_number_integer()) refuse(key, "a whole number or nothing");
  return value.get<std::int64_t>();
}

// A missing key and an explicit null look the same to callers. The result refers into the map or
// to the static null, so the map must outlive it.
const Json& valueAt(const Json& map, const char* key) {
  static const Json null;
  const Json* found = findKey(map, key);
  return found ? *found : null;
}

std::optional<M::Moment> optionalDate(const Json& map, const char* key) {
  const Json& value = valueAt(map, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) refuse(key, "an ISO date-time or nothing");
  try {
    return platform::parseIsoDateTime(value.get<std::string>());
  } catch (const platform::FormatError&) {
    // Replaces the parser's FormatError with a JsonReadError that names the key, so callers have
    // one error type to catch.
    refuse(key, "an ISO date-time");
  }
}

// Stricter than marksOf: toMap writes the marks as numbers, so text is not accepted here.
double numberOr(const Json& map, const char* key, double fallback) {
  const Json& value = valueAt(map, key);
  if (value.is_null()) return fallback;
  if (!value.is_number()) refuse(key, "a number");
  return value.get<double>();
}

Json optionalJson(const OptionalText& value) { return value ? Json(*value) : Json(); }
Json dateJson(const std::optional<M::Moment>& moment) { return moment ? Json(isoLocalText(*moment)) : Json(); }

}  // namespace

std::optional<std::int64_t> omrWholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both checks are needed: the error covers empty text, a leading space or plus sign and
  // overflow, while the end pointer catches leftovers. "12" gives 12 and "-3" gives -3, but "12.0"
  // stops after "12" and gives nothing.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TestOmrAttemptState TestOmrAttemptStateCodes::fromJson(const std::string& code) {
  if (code == "1") return TestOmrAttemptState::unattempted;
  if (code == "2") return TestOmrAttemptState::attempted;
  if (code == "3") return TestOmrAttemptState::markedForReview;
  throw JsonReadError("Unknown value: " + code);
}

std::string TestOmrAttemptStateCodes::toJson(TestOmrAttemptState state) {
  switch (state) {
    case TestOmrAttemptState::attempted: return "2";
    case TestOmrAttemptState::markedForReview: return "3";
    // Leaves the switch for the shared return below, which gives "1" for this state.
    case TestOmrAttemptState::unattempted: break;
  }
  return "1";
}

TestOmrAttemptModel TestOmrAttemptModel::fromMap(const Json& map) {
  requireMap(map, "TestOmrAttemptModel");
  TestOmrAttemptModel row;
  row.questionNo = requireText(map, "questionNo");
  row.optionSelected = requireText(map, "optionSelected");
  row.timeConsumed = requireInt(map, "timeConsumed");
  const Json& state = valueAt(map, "state");
  // The code may arrive as a number too: 2 dumps to "2" and is accepted. A missing state dumps to
  // "null" and fails as an unknown value.
  row.state = TestOmrAttemptStateCodes::fromJson(state.is_string() ? state.get<std::string>() : state.dump());
  return row;
}

Json TestOmrAttemptModel::toMap() const {
  return Json{{"questionNo", questionNo},
              {"optionSelected", optionSelected},
              {"timeConsumed", timeConsumed},
              {"state", TestOmrAttemptStateCodes::toJson(state)}};
}

std::string TestOmrAttemptModel::toJson() const { return encodeJson(toMap()); }

// Leaves version and timeRemaining empty, completed at "0" and the sheet without rows. The names
// passed to the helpers are only for error messages and follow the record's spelling, not that of
// the stored form.
TestOmrModel TestOmrModel::fromPdfData(const TestPDFData& test) {
  TestOmrModel omr;
  omr.id = requiredText(test.id, "id");
  omr.title = requiredText(test.title, "title");
  omr.testSeriesId = requiredText(test.testSeriesId, "test_series_id");
  omr.freeFlag = anyAsText(test.freeFlag);
  // Only an absent count becomes "4"; a count that is not text is still refused.
  omr.optionCount = optionalText(test.optionCount, "option_count").value_or("4");
  omr.time = requiredText(test.time, "time");
  omr.questions = requiredText(test.questions, "questions");
  omr.marks = requiredText(test.marks, "marks");
  omr.saveFlag = requiredText(test.saveFlag, "save_flag");
  omr.examTheme = anyAsText(test.examTheme);
  omr.pdfUrl = requiredText(test.pdfUrl, "pdf_url");
  // Without marks in the record a correct answer is worth 1 and a wrong one costs 0, the same
  // defaults fromMap uses.
  omr.positiveMarks = marksOf(test.positiveMarks, "positive_marks", 1);
  omr.negativeMarks = marksOf(test.negativeMarks, "negative_marks", 0);
  omr.isCompleted = test.isCompleted;
  omr.isTestAttempted = optionalBool(test.isTestAttempted.json(), "is_test_attempted");
  omr.termsUrl = optionalText(test.termsUrl, "terms_url");
  omr.dateTime = test.dateTime;
  omr.enddatetime = test.enddatetime;
  for (const auto& key : kAfterDates) omr.*key.member = optionalText(test.*key.source, key.key);
  omr.remainingtime = optionalInt(test.remainingtime.json(), "remainingtime");
  for (const auto& key : kLast) omr.*key.member = optionalText(test.*key.source, key.key);
  return omr;
}

TestOmrModel TestOmrModel::fromMap(const Json& map) {
  requireMap(map, "TestOmrModel");
  TestOmrModel omr;
  for (const auto& key : kTexts) omr.*key.member = requireText(map, key.key);
  omr.positiveMarks = numberOr(map, "positiveMarks", 1);
  omr.negativeMarks = numberOr(map, "negativeMarks", 0);
  const Json& rows = valueAt(map, "testAttempt");
  // A missing list arrives here as null and is refused, but an empty list passes, so a sheet not
  // yet initialized can be stored and read back.
  if (!rows.is_array()) refuse("testAttempt", "a list");
  // The new model already owns a fresh row vector from its member initializer, so these rows are
  // not shared with another sheet. One malformed row fails the whole read.
  for (const auto& row : rows) omr.testAttempt->push_back(TestOmrAttemptModel::fromMap(row));
  omr.isCompleted = optionalBool(valueAt(map, "is_completed"), "is_completed");
  omr.isTestAttempted = optionalBool(valueAt(map, "is_test_attempted"), "is_test_attempted");
  omr.termsUrl = requireTextOrNull(map, "terms_url");
  omr.dateTime = optionalDate(map, "date_time");
  omr.enddatetime = optionalDate(map, "enddatetime");
  for (const auto& key : kAfterDates) omr.*key.member = requireTextOrNull(map, key.key);
  omr.remainingtime = optionalInt(valueAt(map, "remainingtime"), "remainingtime");
  for (const auto& key : kLast) omr.*key.member = requireTextOrNull(map, key.key);
  return omr;
}

TestOmrModel TestOmrModel::fromJson(const std::string& text) {
  auto map = decodeJson(text);
  if (!map) throw JsonReadError("TestOmrModel: not JSON");
  return fromMap(*map);
}

// Absent optionals are written as null instead of being left out, and fromMap reads null back as
// absent.
Json TestOmrModel::toMap() const {
  Json map = Json::object();
  for (const auto& key : kTexts) map[key.key] = this->*key.member;
  map["positiveMarks"] = positiveMarks;
  map["negativeMarks"] = negativeMarks;
  // Starts as an explicit array so that a sheet without rows gives [], which fromMap accepts, and
  // not null, which it refuses. The row pointer is followed unchecked, so it must never be null.
  Json rows = Json::array();
  for (const auto& row : *testAttempt) rows.push_back(row.toMap());
  map["testAttempt"] = std::move(rows);
  map["is_completed"] = orNull(isCompleted);
  map["is_test_attempted"] = orNull(isTestAttempted);
  map["terms_url"] = optionalJson(termsUrl);
  map["date_time"] = dateJson(dateTime);
  map["enddatetime"] = dateJson(enddatetime);
  for (const auto& key : kAfterDates) map[key.key] = optionalJson(this->*key.member);
  map["remainingtime"] = orNull(remainingtime);
  for (const auto& key : kLast) map[key.key] = optionalJson(this->*key.member);
  return map;
}

std::string TestOmrModel::toJson() const { return encodeJson(toMap()); }

// Everything but the rows is independent: attemptQuestion on the copy also changes the original's
// sheet, while completeTest on the copy leaves the original's flag alone.
TestOmrModel TestOmrModel::copyWith(std::string remaining) const {
  TestOmrModel copy = *this;  // the rows' pointer is copied, so the rows are shared
  copy.timeRemaining = std::move(remaining);
  return copy;
}

void TestOmrModel::initialize() {
  const auto count = omrWholeNumber(questions);
  // Checked before anything is cleared, so a bad count leaves the existing rows untouched. "0" is
  // allowed and gives an empty sheet.
  if (!count || *count < 0) throw JsonReadError("\"questions\": not a whole number: " + questions);
  // Clears the shared vector in place, so marks are lost in the copies made by copyWith as well.
  testAttempt->clear();
  // Question numbers start at 1 while row positions start at 0: with "3" the rows 0, 1 and 2 carry
  // "1", "2" and "3". The other fields keep their defaults, which mean unmarked.
  for (std::int64_t i = 0; i < *count; ++i) testAttempt->push_back(TestOmrAttemptModel{.questionNo = std::to_string(i + 1)});
}

void TestOmrModel::attemptQuestion(std::size_t index, std::string letter, std::int64_t seconds) {
  // The index is the row position, so 0 marks question "1". A position past the end, or a sheet
  // without rows, is ignored without an error.
  if (index >= testAttempt->size()) return;
  auto& row = (*testAttempt)[index];
  row.state = TestOmrAttemptState::attempted;
  row.optionSelected = std::move(letter);
  // Replaces the earlier time and does not add to it, so the caller passes the total for the
  // question.
  row.timeConsumed = seconds;
}

bool operator==(const TestOmrModel& a, const TestOmrModel& b) {
  // Comparing the JSON forms looks at the rows' contents; comparing the members would compare the
  // row pointers, and two sheets with equal rows could differ. Dates count as equal when their
  // isoLocalText is the same.
  return a.toMap() == b.toMap();
}

// No defaults are filled in here: a value the read helpers don't deliver stays empty and toJson
// writes it as null.
TestOmrSolution TestOmrSolution::fromJson(const Json& map) {
  TestOmrSolution row;
  row.questionNo = readInt(map, "question_no");
  row.solution = readText(map, "solution");
  row.solutionHeading = readText(map, "solution_heading");
  row.solutionText = readText(map, "solution_text");
  row.solutionVideo = readText(map, "solution_video");
  row.solutionImage1 = readText(map, "solution_image_1");
  row.solutionImage2 = readText(map, "solution_image_2");
  return row;
}

Json TestOmrSolution::toJson() const {
  return Json{{"question_no", orNull(questionNo)},         {"solution", orNull(solution)},
              {"solution_heading", orNull(solutionHeading)}, {"solution_text", orNull(solutionText)},
              {"solution_video", orNull(solutionVideo)},     {"solution_image_1", orNull(solutionImage1)},
              {"solution_image_2", orNull(solutionImage2)}};
}

TestOmrSolutionModel TestOmrSolutionModel::fromJson(const Json& map) {
  TestOmrSolutionModel key;
  const Json& rows = valueAt(map, "data");
  if (rows.is_null()) return key;
  if (!rows.is_array()) refuse("data", "a list of answer rows");
  // Creates the list before the loop so that an empty "data" stays different from an absent one:
  // [] is written back as [], while a missing or null "data" leaves the member empty and is
  // written as {}.
  key.data.emplace();
  for (const auto& row : rows) key.data->push_back(TestOmrSolution::fromJson(row));
  return key;
}

Json TestOmrSolutionModel::toJson() const {
  Json map = Json::object();
  if (!data) return map;
  Json rows = Json::array();
  for (const auto& row : *data) rows.push_back(row.toJson());
  map["data"] = std::move(rows);
  return map;
}

}  // namespace app::models
