/*
 * Keeps one test series for the whole process in a function-local static, empty until first set,
 * and stores a tapped series there before opening it.
 */
#include "app/screens/search/remembered_test_series.h"

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/screens/test_series/open_test_series.h"

namespace app {

std::optional<models::TestSeriesData>& rememberedTestSeries() {
  static std::optional<models::TestSeriesData> series;
  return series;
}

void openTestSeries(engine::BuildContext& context, const models::TestSeriesData& series) {
  rememberedTestSeries() = series;
  moveTo(context, mainTestTitle(series, "-1", false));
}

}  // namespace app
