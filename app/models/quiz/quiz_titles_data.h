#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

struct CourseRecordData;

// One quiz. Strict: a required key missing or of another kind, an optional one of another kind,
// or a date that does not read fails the record (and with it the whole reply).
struct QuizTitlesData {
  using Moment = std::chrono::system_clock::time_point;

  std::string id, title, exam;
  std::optional<std::string> time, marks;
  // Required in a reply; empty for a quiz made from a course content item.
  std::optional<Moment> datetime, datetimestart, datetimeend;
  std::optional<std::string> showSolutions, showExplanation, showResults, showRank, checkattempt;
  std::int64_t allowAttempt = -1;  // -1 when the key is missing or null
  std::optional<std::int64_t> totalquestion;
  std::optional<std::string> quizSolutionsVideo, showSolutionsVideo, showInstantSolution, shuffleQuestions, pdfLink;

  static QuizTitlesData fromJson(const Json& map);
  // The quiz behind a course content item of type quiz: its quiz_title_id, Title, exam and
  // max_time_allowed; everything else empty.
  static QuizTitlesData fromCourseRecordData(const CourseRecordData& item);
  // The keys in the reply's order; dates as ISO-8601 local text, empty members as null.
  Json toJson() const;
  bool operator==(const QuizTitlesData&) const = default;
};

// The reply of "get/quiztitles" and "get/quiztitlesbycourse": every key required.
struct QuizTitlesResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<QuizTitlesData> data;
  std::string message;

  static QuizTitlesResponse fromJson(const Json& map);
  Json toJson() const;  // "status", "msg", "data", "message"
  bool operator==(const QuizTitlesResponse&) const = default;
};

}  // namespace app::models
