/*
 * Sends an admin notification and checks a webinar's stream id, both as raw POST requests; a
 * failure reaches the caller as an exception.
 */
#include <nlohmann/json.hpp>

#include "app/api/network_exceptions.h"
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

// Yields true or throws, never false: 200 gives true, and any other status that callAnyStatus
// hands back becomes a BadRequestException with the whole body.
Future<bool> NetworkHelper::authenticateWebinarId(std::string streamId) {
  RequestOptions options{.body = models::JsonValue(Json{{"meeting_id", ""}, {"stream_id", std::move(streamId)}})};
  auto reply = co_await callAnyStatus("authenticateWebinarId", RequestType::POST_RAW, "Livepush/get_schedule_id_by_meetingid",
                                      std::move(options));
  if (reply.status != 200) throw BadRequestException(reply.body);
  co_return true;
}

}  // namespace app
