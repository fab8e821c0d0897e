#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/tests/test_pdf_data.h"
#include "app/models/tests/test_series_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// A series' subjective tests: the purchase card while the series is for sale and not bought,
// then a card per test.
class TestSubjective final : public engine::StatelessView {
 public:
  TestSubjective(std::string logo, models::TestSeriesData series, std::vector<models::TestPDFData> tests)
      : logo(std::move(logo)), series(std::move(series)), tests(std::move(tests)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  std::string logo;  // given by the series screen, not shown
  models::TestSeriesData series;
  std::vector<models::TestPDFData> tests;
};

// The series' price, features and logo with "Buy".
class TestPurchaseCard final : public engine::StatelessView {
 public:
  explicit TestPurchaseCard(models::TestSeriesData series) : series(std::move(series)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::TestSeriesData series;
};

// One subjective test: its figures, its window and "Attempt", "View" or when it goes live; a
// lock lies over a test that only buyers may open.
class TestSubjectiveCard final : public engine::StatelessView {
 public:
  TestSubjectiveCard(models::TestPDFData test, models::TestSeriesData series) : test(std::move(test)), series(std::move(series)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::TestPDFData test;
  models::TestSeriesData series;
};

// Locked: the test is for buyers ("free_flag" "0"), the series is not marked bought and it is
// not free.
bool isSubjectiveTestLocked(const models::TestPDFData& test, const models::TestSeriesData& series);

// The window's notice: "Test hasn't started yet", "Test has ended" or none.
std::optional<std::string> subjectiveTestStatus(const models::TestPDFData& test, std::chrono::system_clock::time_point now);

}  // namespace app
