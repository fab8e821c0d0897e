#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/tests/question_option.h"
#include "app/models/tests/test_answer_paper.h"

namespace app {

// What an objective attempt keeps of itself while it runs: the student's work on each question
// (by question id), the question shown, the shuffle seed and the countdown (per time part, per
// section and over the whole test), enough to rebuild the attempt where it was left.
struct KeptAttempt {
  struct Answer {
    std::string questionId;
    std::int64_t state = 1;
    std::int64_t timeConsumed = 0;
    std::optional<std::vector<models::Option>> options;  // only once something was chosen or typed
    bool operator==(const Answer&) const = default;
  };
  struct Clock {
    std::vector<std::int64_t> timeInSeconds;
    std::string currentSectionId;
    std::int64_t spent = 0;
    std::optional<std::int64_t> restOfTest;
    std::string sectionLeft;
    bool operator==(const Clock&) const = default;
  };

  std::vector<Answer> answers;
  std::int64_t question = 1;
  std::int64_t seed = -1;
  Clock clock;

  // The work on the paper's questions, the rest left as given.
  static KeptAttempt of(const models::TestAnswerPaper& paper);
  // The paper with the kept work put back on the questions of the same ids.
  models::TestAnswerPaper appliedTo(models::TestAnswerPaper paper) const;
  // The 1-based numbers of the questions answered or marked, in the paper as applied.
  static std::vector<std::int64_t> answeredNumbers(const models::TestAnswerPaper& paper);

  models::Json toJson() const;
  // None for a record this version cannot read.
  static std::optional<KeptAttempt> fromJson(const models::Json& record);
  bool operator==(const KeptAttempt&) const = default;
};

// The item under which an objective test's attempt is kept.
std::string keptTestItem(const std::string& testId);

}  // namespace app
