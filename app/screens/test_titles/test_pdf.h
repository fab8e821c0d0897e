#pragma once

#include <string>
#include <vector>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/tests/test_pdf_data.h"
#include "app/models/tests/test_series_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The PDF and OMR tests of a series, one card each; an OMR card gets the stored sheet of its
// test, read again whenever the student comes back to the list.
class TestPdf final : public engine::StatefulView {
 public:
  TestPdf(std::string seriesLogo, models::TestSeriesData series, std::vector<models::TestPDFData> tests)
      : seriesLogo(std::move(seriesLogo)), series(std::move(series)), tests(std::move(tests)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  std::string seriesLogo;
  models::TestSeriesData series;
  std::vector<models::TestPDFData> tests;
};

// One PDF test (its "View PDF" opens the document) or OMR test: "Attempt", "Resume Test " or
// "View Result" with "Reattempt" by its stored sheet.
class TestPdfCard final : public engine::StatelessView {
 public:
  TestPdfCard(models::TestPDFData test, std::string seriesLogo, models::TestSeriesData series,
              std::optional<models::TestOmrModel> stored = std::nullopt)
      : test(std::move(test)), seriesLogo(std::move(seriesLogo)), series(std::move(series)), stored(std::move(stored)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  // Not free, and the series neither flagged paid nor bought.
  static bool isLocked(const models::TestPDFData& test, const models::TestSeriesData& series);
  // The window message when the test has both dates, else "".
  static std::string windowMessage(const models::TestPDFData& test, std::chrono::system_clock::time_point now);

  models::TestPDFData test;
  std::string seriesLogo;
  models::TestSeriesData series;
  std::optional<models::TestOmrModel> stored;
};

}  // namespace app
