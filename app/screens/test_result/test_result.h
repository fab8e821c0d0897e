#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/helpers/test_helper.h"
#include "app/models/tests/answer_summary_type.h"
#include "app/models/tests/overview_entity.h"
#include "app/models/tests/test_question_solution.h"
#include "app/models/tests/test_result_rank.h"
#include "app/models/tests/test_title_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"

namespace app {

// The classic result: a tab per caption over its page, opened on the first.
class TestResult final : public engine::StatefulView {
 public:
  TestResult(std::vector<std::string> captions, engine::Views pages) : captions(std::move(captions)), pages(std::move(pages)) {}
  std::vector<std::string> captions;
  engine::Views pages;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// A view of one result's figures: the overview, the rank (none for a test-maker test) and the test.
class ResultStatsView : public engine::StatelessView {
 public:
  ResultStatsView(models::OverviewEntity overview, std::optional<models::RankData> rank, models::TestTitleData test)
      : overview(std::move(overview)), rank(std::move(rank)), test(std::move(test)) {}
  models::OverviewEntity overview;
  std::optional<models::RankData> rank;
  models::TestTitleData test;
};

// Score, rank, percentile, counts and accuracy, the solution material and the charts.
class TestOverviewTab final : public ResultStatsView {
 public:
  using ResultStatsView::ResultStatsView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One answer group's questions by section, each opening its full solution.
class AnswersSummaryTab final : public engine::StatefulView {
 public:
  AnswersSummaryTab(std::vector<std::pair<std::string, std::vector<models::QuestionDetails>>> sections,
                    std::vector<models::TestQuestionSolution> solutions, std::string testId, std::string testSeriesId,
                    models::AnswerSummaryType group)
      : sections(std::move(sections)), solutions(std::move(solutions)), testId(std::move(testId)), testSeriesId(std::move(testSeriesId)), group(group) {}
  std::vector<std::pair<std::string, std::vector<models::QuestionDetails>>> sections;
  std::vector<models::TestQuestionSolution> solutions;
  std::string testId, testSeriesId;
  models::AnswerSummaryType group;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The colour of an answer group: green, red, grey (cyan for all three together).
engine::Color groupColour(models::AnswerSummaryType group);

// The labels of the classic overview's stat rows, " : " and the value, in order; no rank row when
// the test hides ranks.
std::vector<std::pair<std::string, std::string>> overviewRows(const models::OverviewEntity& overview,
                                                              const std::optional<models::RankData>& rank,
                                                              const models::TestTitleData& test);

}  // namespace app
