#include "app/api/reply_json.h"

#include <nlohmann/json.hpp>

namespace app {

models::Json replyJson(const platform::HttpResponse& reply) {
  if (reply.json) return *reply.json;
  auto decoded = models::decodeJson(reply.body);
  return decoded ? std::move(*decoded) : models::Json();
}

}  // namespace app
