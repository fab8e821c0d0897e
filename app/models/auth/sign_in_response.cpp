/*
 * Reads and writes the sign-in envelope, handing its data to SignInData, whose errors pass through
 * and fail the whole read.
 */
#include "app/models/auth/sign_in_response.h"

#include "app/models/json.h"

namespace app::models {

SignInResponse SignInResponse::fromJson(const Json& map) {
  requireMap(map, "SignInResponse");
  SignInResponse response;
  response.status = requireInt(map, "status");
  response.message = requireText(map, "message");
  // A reply without data still reads, so callers must test the optional before using it.
  if (auto it = map.find("data"); it != map.end() && !it->is_null()) response.data = SignInData::fromJson(*it);
  return response;
}

Json SignInResponse::toJson() const {
  Json map = Json::object();
  map["status"] = status;
  map["message"] = message;
  map["data"] = data ? data->toJson() : Json();
  return map;
}

}  // namespace app::models
