#include "app/api/get_json.h"
#include "app/api/test_maker_requests.h"
#include "app/models/json.h"

// The test maker's lists: the test series to compose from and their sections, page by page.
namespace app {

using engine::Future;
using models::Json;

Future<models::TestMakerTestSeriesResponse> getTestMakerTestSeries(NetworkHelper) {
  Json noQuery = Json::object();
  auto map = co_await getJsonWithResponse("getTestMakerTestSeries", "Test_maker/get_test_series", std::move(noQuery));
  co_return models::TestMakerTestSeriesResponse::fromJson(map);
}

Future<models::TestMakerSectionResponse> getTestMakerSections(NetworkHelper, Json queries) {
  auto map = co_await getJsonWithResponse("getTestMakerSections", "Test_maker/test_section", std::move(queries));
  co_return models::TestMakerSectionResponse::fromJson(map);
}

}  // namespace app
