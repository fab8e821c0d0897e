#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

struct TestPDFData;

// The record's numbers travel as decimal text ("questions", "time", "timeRemaining"): the
// whole number a text holds, none for anything else.
std::optional<std::int64_t> omrWholeNumber(const std::string& text);

// The state of one answer-sheet row; JSON carries it as "1", "2" or "3".
enum class TestOmrAttemptState { unattempted, attempted, markedForReview };

struct TestOmrAttemptStateCodes {
  // Any other code fails with JsonReadError("Unknown value: " + code).
  static TestOmrAttemptState fromJson(const std::string& code);
  static std::string toJson(TestOmrAttemptState state);
};

// One row of an OMR answer sheet.
struct TestOmrAttemptModel {
  std::string questionNo;
  std::string optionSelected;  // "" while nothing is marked
  std::int64_t timeConsumed = 0;
  TestOmrAttemptState state = TestOmrAttemptState::unattempted;

  // "questionNo" and "optionSelected" texts, "timeConsumed" a whole number, "state" a known code.
  static TestOmrAttemptModel fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
  bool operator==(const TestOmrAttemptModel&) const = default;
};

using TestOmrAttemptRows = std::vector<TestOmrAttemptModel>;

// One OMR test as the student works on it: the test's data, the answer sheet, the seconds left
// and the completed flag. The same JSON form is the stored copy and the uploaded answer file.
struct TestOmrModel {
  using Moment = std::chrono::system_clock::time_point;

  std::string id, version, title, testSeriesId, freeFlag, optionCount, time, questions, marks, saveFlag, examTheme,
      completed = "0", timeRemaining, pdfUrl;
  double positiveMarks = 1, negativeMarks = 0;
  // Shared by the copies copyWith makes: a mark made through one is seen through all.
  std::shared_ptr<TestOmrAttemptRows> testAttempt = std::make_shared<TestOmrAttemptRows>();
  std::optional<bool> isCompleted, isTestAttempted;
  std::optional<std::string> termsUrl;
  std::optional<Moment> dateTime, enddatetime;
  std::optional<std::string> type, solutionUrl, solutionPdf, solutionsVideo, solutionPdf2, maxTestAttempt, showResult,
      showRank, showSolutions, showTotalStudents;
  std::optional<std::int64_t> remainingtime;
  std::optional<std::string> enableNegativeMarksForFifthOption, allQuestionCompulsary;

  // A fresh, unstarted test of the series' test record. Fails with JsonReadError when a required
  // text is not text, an optional member is of another kind or a mark is no number.
  static TestOmrModel fromPdfData(const TestPDFData& test);
  // The JSON form: the fourteen texts from "id" to "pdfUrl" and the "testAttempt" list are
  // required; a malformed value fails with JsonReadError.
  static TestOmrModel fromMap(const Json& map);
  static TestOmrModel fromJson(const std::string& text);
  Json toMap() const;  // the 35 keys in their order
  std::string toJson() const;

  TestOmrModel copyWith(std::string timeRemaining) const;
  // A sheet of "questions" rows, none marked.
  void initialize();
  void attemptQuestion(std::size_t index, std::string letter, std::int64_t seconds);
  void completeTest() { completed = "1"; }

  const TestOmrAttemptRows& rows() const { return *testAttempt; }
  // Members equal and the rows equal (not only shared).
  friend bool operator==(const TestOmrModel& a, const TestOmrModel& b);
};

// One row of an answer key; matched to the sheet by position.
struct TestOmrSolution {
  std::optional<std::int64_t> questionNo;
  std::optional<std::string> solution, solutionHeading, solutionText, solutionVideo, solutionImage1, solutionImage2;

  static TestOmrSolution fromJson(const Json& map);
  Json toJson() const;  // all seven keys, absent ones as null
  bool operator==(const TestOmrSolution&) const = default;
};

// The answer key of an OMR test.
struct TestOmrSolutionModel {
  std::optional<std::vector<TestOmrSolution>> data;

  static TestOmrSolutionModel fromJson(const Json& map);
  Json toJson() const;  // {"data": [...]} or {} without rows
  bool operator==(const TestOmrSolutionModel&) const = default;
};

}  // namespace app::models
