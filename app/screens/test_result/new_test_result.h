#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/helpers/test_helper.h"
#include "app/models/tests/overview_entity.h"
#include "app/models/tests/test_question_solution.h"
#include "app/models/tests/test_result_model.h"
#include "app/models/tests/test_result_rank.h"
#include "app/models/tests/test_title_data.h"
#include "app/screens/test_result/test_result.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

struct NewTestResultOptions {
  models::OverviewEntity overview{};
  std::vector<models::TopScorersModel> topScorers{};
  std::optional<models::RankData> rank{};  // none for a test-maker test
  models::TestTitleData test{};
  std::vector<models::TestQuestionSolution> solutions{};
  std::optional<std::vector<models::TestQuestionSolution>> translatedSolutions{};
  std::shared_ptr<TestHelper> testHelper{};
};

// The analysed result: the student's figures, the top scorers, the sections, and, once the
// test's analysis document is in, the distribution of marks, a rank predictor and a comparison
// with the topper and the average; then the solutions.
class NewTestResult final : public engine::StatelessView, public NewTestResultOptions {
 public:
  explicit NewTestResult(NewTestResultOptions options) : NewTestResultOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class QuestionStats final : public ResultStatsView {
 public:
  using ResultStatsView::ResultStatsView;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class TimeStats final : public engine::StatelessView {
 public:
  explicit TimeStats(models::OverviewEntity overview) : overview(std::move(overview)) {}
  models::OverviewEntity overview;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class SectionWiseStats final : public engine::StatelessView {
 public:
  explicit SectionWiseStats(models::SectionOverviewEntity section) : section(std::move(section)) {}
  models::SectionOverviewEntity section;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class MarkDistribution final : public engine::StatelessView {
 public:
  explicit MarkDistribution(std::vector<models::MarksDistributionModel> buckets) : buckets(std::move(buckets)) {}
  std::vector<models::MarksDistributionModel> buckets;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The rank that a score picked on a ruler would reach.
class RankPredictor final : public engine::StatefulView {
 public:
  explicit RankPredictor(std::vector<models::RankPredictorModel> rows) : rows(std::move(rows)) {}
  std::vector<models::RankPredictorModel> rows;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class CompareWithToppers final : public engine::StatelessView {
 public:
  CompareWithToppers(models::CompareModel compare, models::OverviewEntity overview)
      : compare(std::move(compare)), overview(std::move(overview)) {}
  models::CompareModel compare;
  models::OverviewEntity overview;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The question stats' tiles: label and value, with the icon asset; no rank tiles without rank data.
struct StatTile {
  std::string label, value, icon;
  bool operator==(const StatTile&) const = default;
};
std::vector<StatTile> questionStatTiles(const models::OverviewEntity& overview, const std::optional<models::RankData>& rank);

}  // namespace app
