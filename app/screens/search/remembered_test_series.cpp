#include "app/screens/search/remembered_test_series.h"

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/screens/home/placeholders/pending_screen.h"

namespace app {

std::optional<models::TestSeriesData>& rememberedTestSeries() {
  static std::optional<models::TestSeriesData> series;
  return series;
}

void openTestSeries(engine::BuildContext& context, const models::TestSeriesData& series) {
  rememberedTestSeries() = series;
  // The series' subjects come with the test-series feature; until then its pending screen
  // carries the series.
  const std::string id = models::asText(series.id.json()).value_or("");
  const std::string title = models::asText(series.title.json()).value_or("");
  moveTo(context, std::make_shared<PendingScreen>("TestSeriesSubjects",
                                                  PendingScreenOptions{.title = title, .values = {{"testSeriesId", id}}}));
}

}  // namespace app
