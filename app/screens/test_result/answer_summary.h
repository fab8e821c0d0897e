#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/helpers/test_helper.h"
#include "app/models/tests/answer_summary_type.h"
#include "app/models/tests/test_question_solution.h"
#include "app/models/tests/test_title_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

struct AnswerSummaryOptions {
  std::shared_ptr<TestHelper> testHelper{};
  std::vector<models::TestQuestionSolution> solutions{};
  std::optional<std::vector<models::TestQuestionSolution>> translatedSolutions{};
  bool webviewInTestIos = false;
  models::TestTitleData test{};
  bool showAllTab = false;  // the edition's all-groups setting
};

// The test's questions by answer group and section, each opening its full solution; the
// translated paper instead when it matches the main one question for question.
class AnswerSummary final : public engine::StatefulView, public AnswerSummaryOptions {
 public:
  explicit AnswerSummary(AnswerSummaryOptions options) : AnswerSummaryOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

struct SolutionQuestionCardOptions {
  std::string sectionTitle{};
  models::TestTitleData test{};
  models::QuestionDetails question{};
  models::AnswerSummaryType group = models::AnswerSummaryType::correct;
  bool webviewInTestIos = false;
  std::function<void()> onSeeFullSolution{};
};

class SolutionQuestionCard final : public engine::StatelessView, public SolutionQuestionCardOptions {
 public:
  explicit SolutionQuestionCard(SolutionQuestionCardOptions options) : SolutionQuestionCardOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The pair of maps a filter shows, main and translated; any name but the three groups merges
// them (each section's correct, incorrect and unattempted lists in that order).
struct AnswerGroupMaps {
  TestHelper::QuestionsBySection main, translated;
  models::AnswerSummaryType type = models::AnswerSummaryType::all;
};
AnswerGroupMaps answerGroupMaps(const TestHelper& helper, const std::string& filter);
// The translation icon: the translated map holds as many questions as the main one, and some.
bool showsTranslationIcon(const AnswerGroupMaps& maps);

}  // namespace app
