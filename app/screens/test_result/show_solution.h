#pragma once

#include <string>
#include <vector>

#include "app/models/tests/answer_summary_type.h"
#include "app/models/tests/question_details.h"
#include "app/models/tests/test_question_solution.h"
#include "engine/views/stateful_view.h"

namespace app {

struct ShowSolutionOptions {
  std::vector<models::QuestionDetails> questions{};
  int index = 0;  // the question opened first
  models::AnswerSummaryType group = models::AnswerSummaryType::correct;
  std::vector<models::TestQuestionSolution> solutions{};
  std::string testId{}, testSeriesId{};
};

// The full solution of each question of a section's group, one page each, with Prev and Next.
class ShowSolution final : public engine::StatefulView, public ShowSolutionOptions {
 public:
  explicit ShowSolution(ShowSolutionOptions options) : ShowSolutionOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
