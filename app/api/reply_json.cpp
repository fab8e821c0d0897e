/*
 * Each of the three takes the JSON the client has already decoded if the reply has one, and
 * otherwise decodes the body, giving a null value when that fails.
 */
#include "app/api/reply_json.h"

#include <nlohmann/json.hpp>

namespace app {

models::Json replyJson(const platform::HttpResponse& reply) { return *sharedReplyJson(reply); }

std::shared_ptr<const models::Json> sharedReplyJson(const platform::HttpResponse& reply) {
  if (reply.json) return reply.json;
  auto decoded = models::decodeJson(reply.body);
  return std::make_shared<const models::Json>(decoded ? std::move(*decoded) : models::Json());
}

models::Json takeReplyJson(platform::HttpResponse&& reply) {
  if (reply.json) return platform::takeJson(std::move(reply));
  auto decoded = models::decodeJson(reply.body);
  // Frees the body before the value goes back; `decoded` no longer needs it.
  reply = {};
  return decoded ? std::move(*decoded) : models::Json();
}

}  // namespace app
