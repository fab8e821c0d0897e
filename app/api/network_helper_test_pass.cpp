#include <nlohmann/json.hpp>

#include "app/api/get_json.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/models/payments/test_pass_data.h"
#include "app/models/tests/quiz_series_response_model.h"

// The quiz-series pages and the test-pass service's lists and passes.
namespace app {

using engine::Future;
using models::Json;

namespace {

// Every request to the test-pass service names the edition's own API base, the one the service
// routes by; while the app is in test-pass mode the current base is the service's own.
RequestOptions testPassRequest(Json queries) {
  queries["client_api_url"] = editionApiBase();
  return {.newBaseUrl = EditionSettings::current().testPassBaseUrl, .queries = models::JsonValue(std::move(queries))};
}

}  // namespace

std::string editionApiBase() {
  const auto& config = FlavorConfig::instance();
  const bool inTestPass = config.baseUrl == EditionSettings::current().testPassBaseUrl;
  return inTestPass ? config.baseUrlAlias : config.baseUrl;
}

Future<std::optional<std::vector<models::QuizSeriesData>>> NetworkHelper::getQuizSeries(Json queries) {
  auto map = co_await getJson(*this, "getQuizSeries", "get/quiz_test_series", std::move(queries));
  co_return models::QuizSeriesResponseModel::fromJson(map).data;
}

Future<std::vector<models::TestSeriesData>> NetworkHelper::getTestpassTests(Json queries) {
  RequestOptions options = testPassRequest(std::move(queries));
  auto reply = co_await call("getTestpassTests", RequestType::GET, "get/test_series", std::move(options));
  co_return models::TestSeriesResponseModel::fromJson(replyJson(reply)).data;
}

Future<models::TestPassResponse> NetworkHelper::loadTestPassCategories() {
  RequestOptions options = testPassRequest(Json::object());
  auto reply = co_await callAnyStatus("loadTestPassCategories", RequestType::GET, "get/get_testseries_exams",
                                      std::move(options));
  // The service explains a refusal in its body; the student's error view gets all of it.
  if (reply.status != 200) throw BadRequestException(reply.body);
  co_return models::TestPassResponse::fromJson(replyJson(reply));
}

Future<std::optional<models::TestPassData>> NetworkHelper::loadTestPass() {
  RequestOptions options = testPassRequest(Json::object());
  std::optional<platform::HttpResponse> reply;
  try {
    reply = co_await client().request(RequestType::GET, "get/test_pass_subscription_list", std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(std::string("loadTestPass - ") + e.what());
    throw FetchDataException(e.response());
  }
  auto passes = models::TestPassResponse::fromJson(replyJson(*reply)).data;
  if (passes.empty()) co_return std::nullopt;
  co_return std::move(passes.front());
}

}  // namespace app
