#pragma once

#include <string>
#include <vector>

#include "app/models/tests/test_series_data.h"
#include "app/models/tests/test_title_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The objective tests of a series, one card each, below the purchase card while the series is
// not bought.
class TestTitle final : public engine::StatelessView {
 public:
  TestTitle(std::string seriesLogo, models::TestSeriesData series, std::vector<models::TestTitleData> testTitles,
            std::string subjectId, std::string testSeriesId, bool isTestPass)
      : seriesLogo(std::move(seriesLogo)),
        series(std::move(series)),
        testTitles(std::move(testTitles)),
        subjectId(std::move(subjectId)),
        testSeriesId(std::move(testSeriesId)),
        isTestPass(isTestPass) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  // Every test, in its order (this edition hides none).
  static std::vector<models::TestTitleData> filterTestTitles(const std::vector<models::TestTitleData>& tests);

  std::string seriesLogo;
  models::TestSeriesData series;
  std::vector<models::TestTitleData> testTitles;
  std::string subjectId;
  std::string testSeriesId;
  bool isTestPass;
};

}  // namespace app
