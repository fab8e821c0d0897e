/*
 * Converts quiz records and their list reply from JSON to structs and back, driven by one table of
 * keys. Each row pairs a key with the member that stores it and a kind that picks how it is read
 * and written, so fromJson and toJson walk the same rows and stay in step. A second way in builds
 * a quiz from a course content item and accepts values of the wrong type there, where the JSON
 * route fails on them.
 */
#include "app/models/quiz/quiz_titles_data.h"

#include "app/models/catalogue/date_time_value.h"
#include "app/models/content/course_record_data.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

namespace {

using Q = QuizTitlesData;

// A new kind needs a case in both switches, the one in fromJson and the one in toJson.
enum class Kind { text, optionalText, date, optionalInt };

// The kind decides which member pointer is used, without a null check except for optionalInt. A
// text, optionalText or date row must therefore carry its own pointer; the small builders below
// put it in the right slot.
struct Field {
  const char* key;
  Kind kind;
  std::string Q::*text = nullptr;
  std::optional<std::string> Q::*optionalText = nullptr;
  std::optional<Q::Moment> Q::*date = nullptr;
  std::optional<std::int64_t> Q::*optionalInt = nullptr;
};

Field text(const char* key, std::string Q::*member) { return {key, Kind::text, member}; }
Field optionalText(const char* key, std::optional<std::string> Q::*member) {
  return {key, Kind::optionalText, nullptr, member};
}
Field date(const char* key, std::optional<Q::Moment> Q::*member) { return {key, Kind::date, nullptr, nullptr, member}; }
Field optionalInt(const char* key, std::optional<std::int64_t> Q::*member) {
  return {key, Kind::optionalInt, nullptr, nullptr, nullptr, member};
}

// "allow_attempt" is read apart: its empty value is -1, not null.
const Field kFields[] = {
    text("id", &Q::id),
    text("title", &Q::title),
    text("exam", &Q::exam),
    optionalText("time", &Q::time),
    optionalText("marks", &Q::marks),
    date("datetime", &Q::datetime),
    date("datetimestart", &Q::datetimestart),
    date("datetimeend", &Q::datetimeend),
    optionalText("show_solutions", &Q::showSolutions),
    optionalText("show_explanation", &Q::showExplanation),
    optionalText("show_results", &Q::showResults),
    optionalText("show_rank", &Q::showRank),
    optionalText("checkattempt", &Q::checkattempt),
    {"allow_attempt", Kind::optionalInt},
    optionalInt("totalquestion", &Q::totalquestion),
    optionalText("quiz_solutions_video", &Q::quizSolutionsVideo),
    optionalText("show_solutions_video", &Q::showSolutionsVideo),
    optionalText("show_instant_solution", &Q::showInstantSolution),
    optionalText("shuffle_questions", &Q::shuffleQuestions),
    optionalText("pdf_link", &Q::pdfLink),
};

// A value that is not a string, such as the number 12, gives none here instead of an error.
std::optional<std::string> textOnly(const JsonValue& value) {
  if (!value.json().is_string()) return std::nullopt;
  return value.json().get<std::string>();
}

}  // namespace

QuizTitlesData QuizTitlesData::fromJson(const Json& map) {
  requireMap(map, "QuizTitlesData");
  QuizTitlesData quiz;
  for (const Field& field : kFields) {
    switch (field.kind) {
      case Kind::text: quiz.*field.text = requireText(map, field.key); break;
      case Kind::optionalText: quiz.*field.optionalText = requireTextOrNull(map, field.key); break;
      case Kind::date: quiz.*field.date = requireDateTime(map, field.key); break;
      case Kind::optionalInt:
        // A row without a pointer stands for allowAttempt, a plain integer that cannot hold none,
        // so null becomes -1. A second row without a pointer would overwrite the same member.
        if (field.optionalInt)
          quiz.*field.optionalInt = requireIntOrNull(map, field.key);
        else
          quiz.allowAttempt = requireIntOrNull(map, field.key).value_or(-1);
        break;
    }
  }
  return quiz;
}

// Members not set here keep their defaults: allowAttempt stays -1 and the three dates stay empty,
// which toJson writes as null.
QuizTitlesData QuizTitlesData::fromCourseRecordData(const CourseRecordData& item) {
  QuizTitlesData quiz;
  quiz.id = textOnly(item.quizTitleId).value_or("");
  quiz.title = textOnly(item.title).value_or("");
  quiz.exam = textOnly(item.exam).value_or("");
  quiz.time = textOnly(item.maxTimeAllowed);
  return quiz;
}

Json QuizTitlesData::toJson() const {
  Json map = Json::object();
  for (const Field& field : kFields) {
    switch (field.kind) {
      case Kind::text: map[field.key] = this->*field.text; break;
      case Kind::optionalText: map[field.key] = orNull(this->*field.optionalText); break;
      case Kind::date: {
        const auto& moment = this->*field.date;
        map[field.key] = moment ? Json(isoLocalText(*moment)) : Json();
        break;
      }
      // A quiz read without "allow_attempt" is written with the number -1, while an empty
      // totalquestion is written as null.
      case Kind::optionalInt: map[field.key] = field.optionalInt ? orNull(this->*field.optionalInt) : Json(allowAttempt); break;
    }
  }
  return map;
}

QuizTitlesResponse QuizTitlesResponse::fromJson(const Json& map) {
  requireMap(map, "QuizTitlesResponse");
  QuizTitlesResponse reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<QuizTitlesData>(map, "data");
  reply.message = requireText(map, "message");
  return reply;
}

Json QuizTitlesResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}};
}

}  // namespace app::models
