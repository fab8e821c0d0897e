#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One stored answer of a question-by-question test; every value read as text ("" when absent).
struct QnaResponse {
  std::string id, subjectiveTestId, subjectiveResultId, questionId, userId, answer, remarks, question;

  static QnaResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const QnaResponse&) const = default;
};

// The student's attempt at a subjective test and its evaluation. "id", "user_id", "test_id" and
// the two dates must be texts, and "rank", when sent, a number; otherwise the reply is unreadable.
struct SubjectiveTestAttemptResult {
  using Moment = std::chrono::system_clock::time_point;

  std::string id, userId, testId;
  std::optional<std::string> responsePdfLink, marksObtained;
  std::optional<std::string> section1Marks, section2Marks, section3Marks, section4Marks, section5Marks;
  std::optional<std::string> section1Name, section2Name, section3Name, section4Name, section5Name;
  std::optional<std::string> resultPdfLink, resultStatus, remark;
  std::optional<Moment> attemptDatetime, resultDatetime;  // a text that is no date gives none
  std::string base64;
  std::int64_t rank = 0;
  std::optional<std::string> solutionsVideo, solutionPdfLink;
  std::optional<std::vector<QnaResponse>> qna;

  // Section n (1 to 5): its name and marks.
  std::pair<std::optional<std::string>, std::optional<std::string>> section(int n) const;

  static SubjectiveTestAttemptResult fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const SubjectiveTestAttemptResult&) const = default;
};

// The attempt reply: the attempt under "result", none when the key is absent.
struct SubjectiveTestAttemptResponse {
  std::optional<SubjectiveTestAttemptResult> result;

  static SubjectiveTestAttemptResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const SubjectiveTestAttemptResponse&) const = default;
};

// The reply of a submission; accepted exactly when its message says so.
struct PostSubjectiveTestResponse {
  static constexpr const char* kAccepted = "Submitted Successfully";

  std::int64_t status = 0;
  std::string message;
  std::int64_t data = 0;  // 0 when absent or not a number

  bool accepted() const { return message == kAccepted; }
  static PostSubjectiveTestResponse fromJson(const Json& map);
  bool operator==(const PostSubjectiveTestResponse&) const = default;
};

}  // namespace app::models
