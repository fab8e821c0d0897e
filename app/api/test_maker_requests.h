#pragma once

#include "app/api/network_helper.h"
#include "app/models/test_maker/test_maker_records.h"

namespace app {

// The test maker's lists, through the client's request-with-response (no linked-course values):
// a status other than 200 fails with BadRequestException, a transport failure with
// FetchDataException, a reply that breaks the records' rules with JsonReadError.
// GET Test_maker/get_test_series, no query.
engine::Future<models::TestMakerTestSeriesResponse> getTestMakerTestSeries(NetworkHelper network);
// GET Test_maker/test_section with test_series_id and start, in that order.
engine::Future<models::TestMakerSectionResponse> getTestMakerSections(NetworkHelper network, models::Json queries);

}  // namespace app
