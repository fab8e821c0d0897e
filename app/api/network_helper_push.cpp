#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/api/reply_json.h"

using namespace engine;

namespace app {

using models::Json;

Future<std::string> NetworkHelper::sendAdminNotification(Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  auto reply = co_await call("sendAdminNotification", RequestType::POST_RAW, "post/sendAdminNotification", std::move(options));
  co_return models::readText(replyJson(reply), "message").value_or("");
}

}  // namespace app
