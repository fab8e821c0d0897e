/*
 * Fetches offers and workshops and posts testimonials, building the options, awaiting the reply
 * and turning it into records. The GET methods go through call and parse the body, while
 * addTestimonials goes through callAnyStatus, judges the status itself and reads the body only for
 * the error. No state is kept between calls.
 */
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/models/community/counselling_data.h"
#include "app/models/json.h"
#include "app/models/live/workshop.h"

// Counselling offers, testimonials and workshops.
namespace app {

using engine::Future;
using models::Json;

Future<models::CounsellingResponseModel> NetworkHelper::getCounsellingList(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto reply = co_await call("getCounsellingList", RequestType::GET, "get/counsellinglist", std::move(options));
  co_return models::CounsellingResponseModel::fromJson(replyJson(reply));
}

Future<void> NetworkHelper::addTestimonials(Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  auto reply = co_await callAnyStatus("addTestimonials", RequestType::POST, "post/insert_testimonial", std::move(options));
  // A normal return is the only sign of success, since the method yields no value: 200 ends
  // quietly, and any other status handed back, 201 included, throws with the whole body.
  if (reply.status != 200) throw BadRequestException(reply.body);
}

Future<models::WorkShopResponse> NetworkHelper::getWorkShopList() {
  RequestOptions none;  // named: g++ 12 may destroy a defaulted co_await argument twice
  auto reply = co_await call("getWorkShopList", RequestType::GET, "Workshops/listWorkshops", std::move(none));
  co_return models::WorkShopResponse::fromJson(replyJson(reply));
}

Future<std::vector<models::WorkShopSession>> NetworkHelper::getWorkShopSessionList(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto reply = co_await call("getWorkShopSessionList", RequestType::GET, "Workshops/listWorkshopSessions", std::move(options));
  co_return models::WorkShopSessionResponse::fromJson(replyJson(reply)).data;
}

}  // namespace app
