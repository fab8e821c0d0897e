/*
 * Reads the reply to an OTP check and writes it back under the same five keys. status, message and
 * data stay raw, so a value of an unexpected type does not fail the read; succeeded and
 * messageText test the type before they convert. The nested user and app are stricter, and an
 * error in either fails the whole read.
 */
#include "app/models/auth/otp_sign_in_response_model.h"

#include "app/models/json.h"

namespace app::models {

OtpSignInResponseModel OtpSignInResponseModel::fromJson(const Json& map) {
  requireMap(map, "OtpSignInResponseModel");
  OtpSignInResponseModel model;
  model.status = readAny(map, "status");
  model.message = readAny(map, "message");
  model.data = readAny(map, "data");
  // A missing key and an explicit null both leave the optional empty, and toJson writes null for
  // either.
  if (auto it = map.find("user"); it != map.end() && !it->is_null()) model.user = OtpSignInUserModel::fromJson(*it);
  if (auto it = map.find("app"); it != map.end() && !it->is_null()) model.app = TessivarData::fromJson(*it);
  return model;
}

Json OtpSignInResponseModel::toJson() const {
  Json map = Json::object();
  map["status"] = status.json();
  map["message"] = message.json();
  map["data"] = data.json();
  map["user"] = user ? user->toJson() : Json();
  map["app"] = app ? app->toJson() : Json();
  return map;
}

bool OtpSignInResponseModel::succeeded() const {
  const Json& value = status.json();
  // The type test comes first because get would throw on a text; a floating 200.0 does not count
  // either.
  return value.is_number_integer() && value.get<std::int64_t>() == 200;
}

std::string OtpSignInResponseModel::messageText() const {
  const Json& value = message.json();
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace app::models
