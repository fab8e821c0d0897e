#pragma once

#include <optional>

#include "app/models/tests/test_series_data.h"
#include "engine/views/build_context.h"

namespace app {

// The test series last tapped in any search result list; it outlives the search screen.
std::optional<models::TestSeriesData>& rememberedTestSeries();

// A tapped test series: remembered, then all its tests opened.
void openTestSeries(engine::BuildContext& context, const models::TestSeriesData& series);

}  // namespace app
