#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/models/catalogue/course_category_data.h"
#include "app/models/community/testimonial_data.h"
#include "app/models/json.h"
#include "app/models/payments/test_pass_data.h"
#include "app/models/quiz/daily_quiz_data.h"

// The dashboard's lists: categories, quiz exams, testimonials and the pass.
namespace app {

using engine::Future;
using models::Json;
using platform::HttpResponse;

Future<std::vector<models::CourseCategoryData>> NetworkHelper::getCourseCategories() {
  return getCourseCategories(Json::object());
}

Future<std::vector<models::CourseCategoryData>> NetworkHelper::getCourseCategories(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto reply = co_await call("getCourseCategories", RequestType::GET, "get/coursecategories", std::move(options));
  co_return models::CourseCategoryResponse::fromJson(replyJson(reply)).data;
}

Future<std::vector<models::DailyQuizData>> NetworkHelper::getQuizTitlesDetails() {
  RequestOptions none;  // named: g++ 12 may destroy a defaulted co_await argument twice
  auto reply = co_await call("getQuizTitlesResponse", RequestType::GET, "get/quizuniqueexams", std::move(none));
  co_return models::DailyQuizResponse::fromJson(replyJson(reply)).data;
}

Future<std::vector<models::TestimonialData>> NetworkHelper::getTestimonials() {
  RequestOptions options{.queries = models::JsonValue(Json{{"start", "-1"}})};
  auto reply = co_await call("getTestimonials", RequestType::GET, "get/approved_testimonials", std::move(options));
  co_return models::TestimonialResponse::fromJson(replyJson(reply)).data;
}

Future<std::optional<models::TestPassData>> NetworkHelper::loadTestPass() {
  // The pass service routes by the edition's own API base, whatever alias the client would add.
  RequestOptions options{.newBaseUrl = EditionSettings::current().testPassBaseUrl,
                         .queries = models::JsonValue(Json{{"client_api_url", FlavorConfig::instance().baseUrl}})};
  std::optional<HttpResponse> reply;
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
