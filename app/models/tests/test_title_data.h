#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The values TestTitleData::copyWith replaces; the others are copied.
struct TestTitleDataChanges {
  std::optional<bool> isCompleted;
  std::optional<bool> isTestAttempted;
  std::optional<JsonValue> testSeriesId;
  std::optional<JsonValue> testSubjectId;
  std::optional<JsonValue> thumbnail;
};

// One objective test, carried from the series list through the start, the attempt and the
// result. Values are kept as they were sent (absent: null), except the two completion flags
// (required booleans), the window dates (required) and the test maker's flag (false when absent).
struct TestTitleData {
  using Moment = std::chrono::system_clock::time_point;

  JsonValue id, title, testSeriesId, freeFlag;
  JsonValue time;  // whole minutes; one figure per section joined by "+" (or ",") when timed per section
  JsonValue questions, testSolutionsVideo, showSolutionsVideo, marks, partialMarking, partialScoringScheme;
  bool isCompleted = false;
  bool isTestAttempted = false;
  JsonValue pdfUrl, saveFlag, showResult;
  std::optional<Moment> resultDateTime;
  JsonValue showRank, showSolutions, showPause, attemptEnabled, maxTestAttempt, attemptMandatory;
  Moment dateTime{};  // the window's start
  std::optional<Moment> upcomingDateTime;
  Moment enddatetime{};  // the window's end
  JsonValue shuffleQuestions, showSectionselector, minimumsection, maximumsection;
  JsonValue password;  // enciphered; empty or absent when the test has none
  JsonValue telegramLink, telegramRank, telegramScore, cutoffScore, enableCalculator, enableQuestionpaper;
  JsonValue examTheme, language, uiType, showTotalStudents, showPercentile;
  JsonValue showSolutionsImage, testSolutionsImage, showSolutionsPdf, testSolutionsPdf;
  JsonValue testQuestionsUrl;   // the question paper's whole address; empty: not published
  JsonValue testQuestionsUrl2;  // the second-language paper's, may be empty
  JsonValue testSubjectId, thumbnail, testSolutionsPdf2, isPaid, remainingAttempt;
  bool fromTestMaker = false;

  // Fails with JsonReadError on a missing or unreadable window date, a completion flag that is
  // missing or not a boolean, or a test maker's flag that is not a boolean.
  static TestTitleData fromJson(const Json& map);
  // The fifty-four keys in their order, dates as "2024-01-31T10:15:00.000", an absent date as null.
  Json toJson() const;
  TestTitleData copyWith(TestTitleDataChanges changes) const;
  // "TestTitleData(id: …, title: …, …)".
  std::string toString() const;
  bool operator==(const TestTitleData&) const = default;
};

}  // namespace app::models
