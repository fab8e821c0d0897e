#pragma once

#include <string>
#include <vector>

#include "app/models/tests/test_pdf_data.h"
#include "app/models/tests/test_series_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The PDF and OMR tests of a series, one card each.
class TestPdf final : public engine::StatelessView {
 public:
  TestPdf(std::string seriesLogo, models::TestSeriesData series, std::vector<models::TestPDFData> tests)
      : seriesLogo(std::move(seriesLogo)), series(std::move(series)), tests(std::move(tests)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  std::string seriesLogo;
  models::TestSeriesData series;
  std::vector<models::TestPDFData> tests;
};

// One PDF test (its "View PDF" opens the document) or OMR test (its sheet: a later feature).
// This edition keeps no OMR sheet on the device yet, so every OMR card starts a new one.
class TestPdfCard final : public engine::StatelessView {
 public:
  TestPdfCard(models::TestPDFData test, std::string seriesLogo, models::TestSeriesData series)
      : test(std::move(test)), seriesLogo(std::move(seriesLogo)), series(std::move(series)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  // Not free, and the series neither flagged paid nor bought.
  static bool isLocked(const models::TestPDFData& test, const models::TestSeriesData& series);
  // The window message when the test has both dates, else "".
  static std::string windowMessage(const models::TestPDFData& test, std::chrono::system_clock::time_point now);

  models::TestPDFData test;
  std::string seriesLogo;
  models::TestSeriesData series;
};

}  // namespace app
