/*
 * Reads, writes, copies and prints the record of one test, driven by a table that gives each key
 * its label and its holder. The holder's type decides how the value is treated: carried as sent,
 * held as a flag or held as a date. Reading, writing and printing each visit the holder with one
 * handler per kind, so the rules for a kind sit together in each operation. Copying bypasses the
 * table and replaces only a few chosen members.
 */
#include "app/models/tests/test_title_data.h"

#include <variant>
#include <vector>

#include "app/models/catalogue/carried_value.h"
#include "app/models/catalogue/date_time_value.h"
#include "app/models/json.h"

namespace app::models {

namespace {

using T = TestTitleData;

// How a key is held: as sent, a required boolean, a required or optional date, or a boolean
// that defaults to false.
struct AsSent {
  JsonValue T::*member;
};
// A missing flag is not taken as false here; the key goes straight to requireBool.
struct RequiredFlag {
  bool T::*member;
};
// Points to the same kind of member as RequiredFlag. The separate type is what makes fromJson
// accept an absent or null key, so merging the two would lose that difference.
struct DefaultFalse {
  bool T::*member;
};
struct RequiredDate {
  T::Moment T::*member;
};
// Absence is kept as an empty optional, so code that uses the date must test it first.
struct OptionalDate {
  std::optional<T::Moment> T::*member;
};
using Holder = std::variant<AsSent, RequiredFlag, DefaultFalse, RequiredDate, OptionalDate>;

// One row of the table. The key serves the JSON, the label serves the text form, and the two often
// differ, as with "free_flag" and "freeFlag".
struct Field {
  const char* key;
  const char* name;  // in the text form; nullptr: not listed there
  Holder holder;
};

// The table is built on the first call and then shared by all later ones. It is never destroyed,
// so it also stays usable while other static objects are torn down at exit. Row order is the order
// in which keys are read and added to the map.
const std::vector<Field>& fields() {
  static const auto& all = *new std::vector<Field>{
      {"id", "id", AsSent{&T::id}},
      {"title", "title", AsSent{&T::title}},
      {"test_series_id", "testSeriesId", AsSent{&T::testSeriesId}},
      {"free_flag", "freeFlag", AsSent{&T::freeFlag}},
      {"time", "time", AsSent{&T::time}},
      {"questions", "questions", AsSent{&T::questions}},
      {"test_solutions_video", "testSolutionsVideo", AsSent{&T::testSolutionsVideo}},
      {"show_solutions_video", "showSolutionsVideo", AsSent{&T::showSolutionsVideo}},
      {"marks", "marks", AsSent{&T::marks}},
      {"partial_marking", "partialMarking", AsSent{&T::partialMarking}},
      {"partial_scoring_scheme", nullptr, AsSent{&T::partialScoringScheme}},
      {"is_completed", "isCompleted", RequiredFlag{&T::isCompleted}},
      {"is_test_attempted", "isTestAttempted", RequiredFlag{&T::isTestAttempted}},
      {"pdf_url", "pdfUrl", AsSent{&T::pdfUrl}},
      {"save_flag", "saveFlag", AsSent{&T::saveFlag}},
      {"show_result", "showResult", AsSent{&T::showResult}},
      {"result_date_time", nullptr, OptionalDate{&T::resultDateTime}},
      {"show_rank", "showRank", AsSent{&T::showRank}},
      {"show_solutions", "showSolutions", AsSent{&T::showSolutions}},
      {"show_pause", "showPause", AsSent{&T::showPause}},
      {"attempt_enabled", "attemptEnabled", AsSent{&T::attemptEnabled}},
      {"max_test_attempt", nullptr, AsSent{&T::maxTestAttempt}},
      {"attempt_mandatory", "attemptMandatory", AsSent{&T::attemptMandatory}},
      {"date_time", "dateTime", RequiredDate{&T::dateTime}},
      {"upcoming_date_time", "upcomingDateTime", OptionalDate{&T::upcomingDateTime}},
      {"enddatetime", "enddatetime", RequiredDate{&T::enddatetime}},
      {"shuffle_questions", nullptr, AsSent{&T::shuffleQuestions}},
      {"show_sectionselector", "showSectionselector", AsSent{&T::showSectionselector}},
      {"minimumsection", "minimumsection", AsSent{&T::minimumsection}},
      {"maximumsection", nullptr, AsSent{&T::maximumsection}},
      {"password", nullptr, AsSent{&T::password}},
      {"telegram_link", nullptr, AsSent{&T::telegramLink}},
      {"telegram_rank", nullptr, AsSent{&T::telegramRank}},
      {"telegram_score", nullptr, AsSent{&T::telegramScore}},
      {"cutoff_score", nullptr, AsSent{&T::cutoffScore}},
      {"enable_calculator", nullptr, AsSent{&T::enableCalculator}},
      {"enable_questionpaper", nullptr, AsSent{&T::enableQuestionpaper}},
      {"exam_theme", "examTheme", AsSent{&T::examTheme}},
      {"language", "language", AsSent{&T::language}},
      {"ui_type", "uiType", AsSent{&T::uiType}},
      {"show_total_students", nullptr, AsSent{&T::showTotalStudents}},
      {"show_percentile", nullptr, AsSent{&T::showPercentile}},
      {"show_solutions_image", nullptr, AsSent{&T::showSolutionsImage}},
      {"test_solutions_image", nullptr, AsSent{&T::testSolutionsImage}},
      {"show_solutions_pdf", nullptr, AsSent{&T::showSolutionsPdf}},
      {"test_solutions_pdf", nullptr, AsSent{&T::testSolutionsPdf}},
      {"test_questions_url", "testQuestionsUrl", AsSent{&T::testQuestionsUrl}},
      {"test_questions_url_2", "testQuestionsUrl2", AsSent{&T::testQuestionsUrl2}},
      {"test_subject_id", "testSubjectId", AsSent{&T::testSubjectId}},
      {"thumbnail", "thumbnail", AsSent{&T::thumbnail}},
      {"test_solutions_pdf2", nullptr, AsSent{&T::testSolutionsPdf2}},
      {"is_paid", nullptr, AsSent{&T::isPaid}},
      {"remaining_attempt", nullptr, AsSent{&T::remainingAttempt}},
      {"from_test_maker", nullptr, DefaultFalse{&T::fromTestMaker}},
  };
  return all;
}

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the handler by the holder's type. The using line is needed because operators inherited
// from different bases would otherwise be ambiguous.
template <class... F>
struct Visitor : F... {
  using F::operator()...;
};
// Lets the compiler work out the base types from the lambdas in the braces, as their types cannot
// be written by name.
template <class... F>
Visitor(F...) -> Visitor<F...>;

// An absent key and an explicit null both give no date. Any other value goes to requireDateTime,
// so an optional date that is present is held to the same rule as a required one.
std::optional<T::Moment> optionalDate(const Json& map, const char* key) {
  const Json* value = findKey(map, key);
  if (!value || value->is_null()) return std::nullopt;
  return requireDateTime(map, key);
}

// The diagnostic text of a value: the order of the text form is not the order of the keys.
std::string describe(const T& test, const Holder& holder) {
  // std::visit needs a handler for every kind in Holder, so a new kind will not compile until this
  // function, fromJson and toJson all handle it.
  return std::visit(Visitor{[&](const AsSent& h) { return textForm(test.*h.member); },
                            [&](const RequiredFlag& h) { return std::string(test.*h.member ? "true" : "false"); },
                            [&](const DefaultFalse& h) { return std::string(test.*h.member ? "true" : "false"); },
                            [&](const RequiredDate& h) { return isoLocalText(test.*h.member); },
                            [&](const OptionalDate& h) {
                              // The date is formatted only when there is one, since dereferencing
                              // an empty optional is undefined.
                              return test.*h.member ? isoLocalText(*(test.*h.member)) : std::string("null");
                            }},
                    holder);
}

}  // namespace

TestTitleData TestTitleData::fromJson(const Json& map) {
  requireMap(map, "TestTitleData");
  TestTitleData test;
  // Keys are read in table order, so when several are bad, the earliest row is the first to be
  // met.
  for (const Field& field : fields()) {
    std::visit(Visitor{[&](const AsSent& h) { test.*h.member = readAny(map, field.key); },
                       [&](const RequiredFlag& h) { test.*h.member = requireBool(map, field.key); },
                       [&](const DefaultFalse& h) {
                         const Json* value = findKey(map, field.key);
                         // The order of the tests matters: requireBool is reached only for a key
                         // that is present and not null. A missing key gives false, null gives
                         // false, and true gives true.
                         test.*h.member = value && !value->is_null() && requireBool(map, field.key);
                       },
                       [&](const RequiredDate& h) { test.*h.member = requireDateTime(map, field.key); },
                       [&](const OptionalDate& h) { test.*h.member = optionalDate(map, field.key); }},
               field.holder);
  }
  return test;
}

Json TestTitleData::toJson() const {
  Json map = Json::object();
  for (const Field& field : fields()) {
    // All handlers must return the same type, so flags and date texts are wrapped in Json. An
    // empty optional date becomes null and keeps its key, which optionalDate reads back as no
    // date.
    map[field.key] = std::visit(
        Visitor{[&](const AsSent& h) { return (this->*h.member).json(); },
                [&](const RequiredFlag& h) { return Json(this->*h.member); },
                [&](const DefaultFalse& h) { return Json(this->*h.member); },
                [&](const RequiredDate& h) { return Json(isoLocalText(this->*h.member)); },
                [&](const OptionalDate& h) { return this->*h.member ? Json(isoLocalText(*(this->*h.member))) : Json(); }},
        field.holder);
  }
  return map;
}

TestTitleData TestTitleData::copyWith(TestTitleDataChanges changes) const {
  TestTitleData copy = *this;
  // The condition asks whether a change was given, not what it holds: a given false does set the
  // flag to false, while a change left out keeps the copied value.
  if (changes.isCompleted) copy.isCompleted = *changes.isCompleted;
  if (changes.isTestAttempted) copy.isTestAttempted = *changes.isTestAttempted;
  if (changes.testSeriesId) copy.testSeriesId = *changes.testSeriesId;
  if (changes.testSubjectId) copy.testSubjectId = *changes.testSubjectId;
  if (changes.thumbnail) copy.thumbnail = *changes.thumbnail;
  return copy;
}

std::string TestTitleData::toString() const {
  // The text form lists its fields in its own order.
  static const char* const kOrder[] = {
      "id", "title", "testSeriesId", "freeFlag", "time", "questions", "testSolutionsVideo", "showSolutionsVideo",
      "marks", "partialMarking", "isCompleted", "isTestAttempted", "pdfUrl", "saveFlag", "showResult", "showRank",
      "showSolutions", "showPause", "attemptEnabled", "attemptMandatory", "dateTime", "upcomingDateTime",
      "enddatetime", "showSectionselector", "minimumsection", "testQuestionsUrl", "testQuestionsUrl2", "examTheme",
      "language", "uiType", "testSubjectId", "thumbnail"};
  std::string text = "TestTitleData(";
  bool first = true;
  // For each name in kOrder the table is searched for the row with that label, which lets the text
  // follow its own order: testQuestionsUrl comes before examTheme here but after it in the table.
  // A name without a row is skipped silently, and a labelled row missing from kOrder is not
  // printed, so a new field needs both. The null test must come first, because a string_view
  // cannot be made from a null pointer.
  for (const char* name : kOrder)
    for (const Field& field : fields())
      if (field.name && std::string_view(field.name) == name) {
        // The separator depends on what has been written so far, not on a position, so a skipped
        // name leaves no stray comma.
        text += (first ? "" : ", ") + std::string(name) + ": " + describe(*this, field.holder);
        first = false;
      }
  return text + ")";
}

}  // namespace app::models
