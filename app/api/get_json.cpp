/*
 * Offers two ways to GET a path and decode the reply as JSON: through a NetworkHelper, or straight
 * through its client with errors translated here. Both wait for the reply before decoding it.
 */
#include "app/api/get_json.h"

#include "app/api/network_exceptions.h"
#include "app/api/reply_json.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"

namespace app {

engine::Future<models::Json> getJson(NetworkHelper api, std::string label, std::string path, models::Json queries) {
  // The options are a named local because g++ 12 destroys an aggregate made inside a co_await
  // expression twice.
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto reply = co_await api.call(std::move(label), RequestType::GET, std::move(path), std::move(options));
  co_return replyJson(reply);
}

engine::Future<models::Json> getJsonWithResponse(std::string label, std::string path, models::Json queries) {
  ResponseRequestOptions options{.queries = models::JsonValue(std::move(queries))};
  std::optional<platform::HttpResponse> reply;
  try {
    reply = co_await NetworkHelper::client().requestWithResponse(RequestType::GET, std::move(path), std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(label + " - " + e.what());
    throw FetchDataException(e.response());
  }
  co_return replyJson(*reply);
}

}  // namespace app
