#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// The answer kinds of a subjective test.
enum class SubjectiveTestResponseType { pdf, text, qna };
// Matched ignoring case; anything else (or nothing) is pdf.
SubjectiveTestResponseType subjectiveTestResponseTypeOf(const JsonValue& value);
std::string_view toString(SubjectiveTestResponseType type);  // "pdf", "text", "qna"

// One question of a subjective test; values as sent.
struct QNA {
  JsonValue id, subjectiveTestId, questionText;

  static QNA fromJson(const Json& map);
  Json toJson() const;  // "id", "subjective_test_id", "question_text"
  bool operator==(const QNA&) const = default;
};

// One PDF or OMR test of a series, or one subjective test. Values are kept as they were sent
// (absent: null), except the answer kind, the window dates (optional), the completion flag
// (an optional boolean) and the subjective questions (empty when absent).
struct TestPDFData {
  using Moment = std::chrono::system_clock::time_point;

  JsonValue id;
  SubjectiveTestResponseType responseType = SubjectiveTestResponseType::pdf;
  JsonValue title, testSeriesId, freeFlag, time, questions, marks, pdfUrl, saveFlag, examTheme, termsUrl;
  JsonValue positiveMarks, negativeMarks;
  std::optional<Moment> dateTime, enddatetime;
  JsonValue type;  // "omr" in any case: an OMR-sheet test
  JsonValue optionCount, solutionUrl, solutionPdf, solutionPdf2, maxTestAttempt, showResult, showRank;
  JsonValue showSolutions, showTotalStudents;
  std::optional<bool> isCompleted;
  JsonValue remainingtime, enableNegativeMarksForFifthOption, allQuestionCompulsary, isTestAttempted;
  JsonValue solutionsVideo;
  std::vector<QNA> qna;

  // A date that is present and not empty must read as a date-time (JsonReadError otherwise).
  static TestPDFData fromJson(const Json& map);
  // The thirty-three keys in their order; an absent date as "".
  Json toJson() const;
  bool operator==(const TestPDFData&) const = default;
};

}  // namespace app::models
