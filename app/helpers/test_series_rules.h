#pragma once

#include <string>
#include <vector>

#include "app/models/tests/test_series_data.h"

namespace app::UIHelper {

// The series worth listing: tests plus test PDFs above 0, in their order.
std::vector<models::TestSeriesData> filterTestSeries(const std::vector<models::TestSeriesData>& list);

}  // namespace app::UIHelper

namespace app::test_series {

// A count or price read as a whole decimal number; anything else counts as 0.
long long wholeNumberOf(const models::JsonValue& value);

// The catalogue and the test-pass lists leave out series whose price is 0 or below, except
// the marker price "-3".
std::vector<models::TestSeriesData> priced(const std::vector<models::TestSeriesData>& list);

// The push topic of a listed series: the bought form when its paid flag reads "1".
std::string seriesTopic(const models::TestSeriesData& series);
// The topic of a bought series, whatever its flag says.
std::string boughtSeriesTopic(const models::TestSeriesData& series);

// Texts of the record as screens use them.
std::string text(const models::JsonValue& value);

}  // namespace app::test_series
