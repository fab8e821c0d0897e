/*
 * Fetches the dashboard's three lists, each with one GET through call. The reply goes through
 * replyJson into the matching response model, and the caller gets only that model's data, not the
 * envelope around it. Nothing is kept between calls and nothing is caught here, so a failure
 * thrown on the way reaches whoever awaits the future.
 */
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/models/catalogue/course_category_data.h"
#include "app/models/community/testimonial_data.h"
#include "app/models/json.h"
#include "app/models/quiz/daily_quiz_data.h"

// The dashboard's lists: categories, quiz exams and testimonials.
namespace app {

using engine::Future;
using models::Json;

Future<std::vector<models::CourseCategoryData>> NetworkHelper::getCourseCategories() {
  // An empty object stands for no filter, so both overloads run the same request code.
  return getCourseCategories(Json::object());
}

Future<std::vector<models::CourseCategoryData>> NetworkHelper::getCourseCategories(Json queries) {
  // The queries are moved into the options and these into the call, so neither may be read
  // afterwards.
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

}  // namespace app
