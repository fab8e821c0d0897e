#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/tests/test_answer_paper.h"
#include "app/models/tests/test_question_paper_response.h"

namespace app {

struct TestPaperInitial {
  bool operator==(const TestPaperInitial&) const = default;
};
// An answer paper is being built.
struct TestPaperLoading {
  bool operator==(const TestPaperLoading&) const = default;
};
// The question paper is in; the screen asks for the answer paper next.
struct TestQuestionsLoaded {
  std::vector<models::TestQuestionPaperResponse> questions;
  bool operator==(const TestQuestionsLoaded&) const = default;
};
// The current answer paper. `fromTimer` marks the per-second time update, which the attempt
// screen does not rebuild its body for.
struct TestPaperLoaded {
  models::TestAnswerPaper answerPaper;
  bool fromTimer = false;
  bool operator==(const TestPaperLoaded&) const = default;
};
struct TestPaperSubmission {
  bool submitted = false;
  bool operator==(const TestPaperSubmission&) const = default;
};
struct TestMakerQuestionsGenerated {
  std::vector<models::TestQuestionPaperResponse> questions;
  std::vector<models::TestAnswerSection> sections;
  std::string message;
  double totalMarks = 0;
  bool operator==(const TestMakerQuestionsGenerated&) const = default;
};
struct TestPaperError {
  std::string message;
  bool operator==(const TestPaperError&) const = default;
};

using TestPaperState = std::variant<TestPaperInitial, TestPaperLoading, TestQuestionsLoaded, TestPaperLoaded,
                                    TestPaperSubmission, TestMakerQuestionsGenerated, TestPaperError>;

}  // namespace app
