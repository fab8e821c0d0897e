#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/tests/overview_entity.h"
#include "app/models/tests/test_result_rank.h"
#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"

namespace app {

// The answer groups' colours and the chart colours of the result screens.
namespace result_colours {
constexpr engine::Color correct = 0xFF4CB14B, incorrect = 0xFFF54235, unattempted = 0xFF999999;
constexpr engine::Color chartCorrect = 0xFF23C221, chartIncorrect = 0xFFFF2427, chartUnattempted = 0xFF26C6DA;
}  // namespace result_colours

// The time figures of a whole test: a half doughnut of the answer counts and its times.
class SemiDoughnutChart final : public engine::StatelessView {
 public:
  explicit SemiDoughnutChart(models::OverviewEntity overview) : overview(std::move(overview)) {}
  models::OverviewEntity overview;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class TimeStatsCard final : public engine::StatelessView {
 public:
  explicit TimeStatsCard(models::OverviewEntity overview) : overview(std::move(overview)) {}
  models::OverviewEntity overview;
  // The upper half of the circle.
  static constexpr double startAngle = 270, endAngle = 90;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One blue column per answer group, its count above it.
class QuestionAttemptColumnGraph final : public engine::StatelessView {
 public:
  explicit QuestionAttemptColumnGraph(models::OverviewEntity overview) : overview(std::move(overview)) {}
  models::OverviewEntity overview;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class SectionStatsCard final : public engine::StatelessView {
 public:
  explicit SectionStatsCard(models::SectionOverviewEntity section) : section(std::move(section)) {}
  models::SectionOverviewEntity section;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The four times of a section (or of the whole test), two a row.
class TimeStatsGrid final : public engine::StatelessView {
 public:
  TimeStatsGrid(std::int64_t total, std::int64_t correct, std::int64_t wrong, std::int64_t unattempted)
      : total(total), correct(correct), wrong(wrong), unattempted(unattempted) {}
  explicit TimeStatsGrid(const models::SectionOverviewEntity& section)
      : TimeStatsGrid(section.totalTimeConsumed, section.correctAnswerTimeConsumed, section.wrongAnswerTimeConsumed,
                      section.unAttemptedAnswerTimeConsumed) {}
  std::int64_t total, correct, wrong, unattempted;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class ScorerCard final : public engine::StatelessView {
 public:
  explicit ScorerCard(models::TopScorersModel scorer) : scorer(std::move(scorer)) {}
  models::TopScorersModel scorer;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The top scorers: a card each, at most `limit` of them; embedded it takes the height of its
// cards, as a page of its own it scrolls under the app bar.
class TopScorers final : public engine::StatelessView {
 public:
  TopScorers(std::vector<models::TopScorersModel> rows, std::optional<int> limit, bool isPage)
      : rows(std::move(rows)), limit(limit), isPage(isPage) {}
  std::vector<models::TopScorersModel> rows;
  std::optional<int> limit;
  bool isPage;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// "<seconds as the test helper writes them> sec".
std::string timeText(std::int64_t seconds);

}  // namespace app
