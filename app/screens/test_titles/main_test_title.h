#pragma once

#include <memory>
#include <string>

#include "app/models/tests/test_series_data.h"
#include "engine/views/stateful_view.h"

namespace app {

// The page of one series: its objective, PDF and subjective tests (and Telegram groups when
// switched on), as tabs in the configured order, or as one page when there is one kind. It
// loads the series' tests when opened and again when the student comes back to it.
class MainTestTitle final : public engine::StatefulView {
 public:
  MainTestTitle(std::string seriesLogo, std::string seriesTitle, models::TestSeriesData series, std::string subjectId, bool isTestPass)
      : seriesLogo(std::move(seriesLogo)),
        seriesTitle(std::move(seriesTitle)),
        series(std::move(series)),
        subjectId(std::move(subjectId)),
        isTestPass(isTestPass) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  std::string seriesLogo;
  std::string seriesTitle;
  models::TestSeriesData series;
  std::string subjectId;  // "-1": every subject
  bool isTestPass;        // handed to the purchase card
};

}  // namespace app
