#pragma once

#include <string>

#include "app/models/tests/test_series_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The quiz series, page by page on the shared test-series bloc; a tapped series opens its
// tests, or its subjects when it has several.
class QuizSeries final : public engine::StatefulView {
 public:
  explicit QuizSeries(std::string title = "Quiz Series") : title(std::move(title)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string title;
};

class QuizSeriesCard final : public engine::StatelessView {
 public:
  QuizSeriesCard(std::string title, std::string logo, std::function<void()> onTap)
      : title(std::move(title)), logo(std::move(logo)), onTap(std::move(onTap)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  std::string title, logo;
  std::function<void()> onTap;
};

// The tests of a quiz series' subject ("-1": all): a tab each for its tests, PDF tests and
// subjective tests that it has.
class MainQuizTitle final : public engine::StatefulView {
 public:
  MainQuizTitle(std::string logo, std::string title, models::TestSeriesData series, std::string subjectId)
      : logo(std::move(logo)), title(std::move(title)), series(std::move(series)), subjectId(std::move(subjectId)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string logo, title;
  models::TestSeriesData series;
  std::string subjectId;
};

}  // namespace app
