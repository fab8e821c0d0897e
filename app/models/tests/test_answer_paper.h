#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/tests/test_answer_section.h"

namespace app::models {

// The values TestAnswerPaper::copyWith replaces; the others are copied.
struct TestAnswerPaperChanges {
  std::optional<std::vector<TestAnswerSection>> testSections;
  std::optional<std::int64_t> timeRemaining;
};

// The answer paper of one attempt: rewritten on every answer, mark and tick, and, as its JSON,
// the body of the uploaded answer file (and read back from it for the results).
struct TestAnswerPaper {
  bool completed = false;
  std::int64_t currentSectionPosition = -1;
  std::string examTheme;
  JsonValue freeFlag;  // the test's, as it came
  std::string id;
  std::string marks;
  std::string questions;  // the count the test declares
  std::vector<TestAnswerSection> testSections;
  std::string testSeriesId;
  std::string time;  // minutes: one number, or one per section joined by "+"
  std::int64_t timeRemaining = 0;  // minutes when built; seconds once the submission sets it
  std::string title;

  // Every key required (`free_flag` taken as it comes); JsonReadError otherwise.
  static TestAnswerPaper fromJson(const Json& map);
  // Decodes the text first; text that is not JSON fails with JsonReadError as well.
  static TestAnswerPaper fromRawJson(std::string_view text);
  // The twelve keys, "completed" … "title", in that order.
  Json toJson() const;
  TestAnswerPaper copyWith(TestAnswerPaperChanges changes) const;
  // "TestAnswerPaper (completed: …, currentSectionPosition: …, …)".
  std::string toString() const;
  bool operator==(const TestAnswerPaper&) const = default;
};

}  // namespace app::models
