/*
 * Fetches content lists over HTTP and unwraps them: most functions here await getJson, let a
 * response record read the reply and hand back only that record's data. getTelegramLink is the
 * exception, going through getJsonWithResponse and returning a whole CustomResponseModel. The
 * functions share no state and catch nothing, so an exception from the request or from reading the
 * reply surfaces at the caller's co_await.
 */
#include "app/api/get_json.h"
#include "app/api/network_helper_social.h"
#include "app/models/json.h"

// Current affairs, the feed, the blogs and the Telegram groups with their invite links.
namespace app {

using engine::Future;
using models::Json;

// The helper and the queries are taken by value: the coroutine keeps them in its frame, while a
// reference could dangle once the caller's arguments are gone.
Future<std::vector<models::CaBytesData>> getCurrentAffairBytes(NetworkHelper network, Json queries) {
  auto map = co_await getJson(network, "getCurrentAffairBytes", "get/current_affairs_byte", std::move(queries));
  co_return models::CaBytesResponse::fromJson(map).data;
}

Future<std::vector<models::CaVideosData>> getCurrentAffairVideos(NetworkHelper network, Json queries) {
  auto map = co_await getJson(network, "getCurrentAffairVideos", "get/examspecialv2", std::move(queries));
  co_return models::CaVideosResponse::fromJson(map).data;
}

Future<std::vector<models::CaDailyMonthlyData>> getCurrentAffairDailyMonthly(NetworkHelper network, Json queries) {
  auto map = co_await getJson(network, "getCurrentAffairDailyMonthly", "get/currentaffairs", std::move(queries));
  co_return models::CaDailyMonthlyResponse::fromJson(map).data;
}

Future<std::vector<models::QuizTitlesData>> getCurrentAffairQuiz(NetworkHelper network, Json queries) {
  auto map = co_await getJson(network, "getCurrentAffairQuiz", "get/quiztitles", std::move(queries));
  co_return models::QuizTitlesResponse::fromJson(map).data;
}

Future<std::vector<models::FeedData>> getFeed(NetworkHelper network, Json queries) {
  auto map = co_await getJson(network, "getFeed", "get/getposts", std::move(queries));
  co_return models::FeedResponse::fromJson(map).data;
}

Future<std::vector<models::BlogData>> getBlogs(NetworkHelper network, Json queries) {
  auto map = co_await getJson(network, "getBlogs", "get/blogsv2", std::move(queries));
  co_return models::BlogsResponse::fromJson(map).data;
}

Future<std::vector<models::TelegramData>> getTelegram(NetworkHelper network, Json queries) {
  auto map = co_await getJson(network, "getTelegram", "get/telegram", std::move(queries));
  co_return models::TelegramResponse::fromJson(map).data;
}

// The helper goes unnamed because getJsonWithResponse does not take one; the parameter keeps the
// signature in line with the other endpoints.
Future<CustomResponseModel> getTelegramLink(NetworkHelper, Json queries) {
  auto map = co_await getJsonWithResponse("getTelegramLink", "telegram/fetchTelegramLink", std::move(queries));
  co_return CustomResponseModel::fromJson(map);
}

}  // namespace app
