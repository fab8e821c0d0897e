/*
 * Turns the signed-in record into JSON and back, with the type of each field checked on reading. A
 * failed check throws before the record is returned, so callers do not see a half-filled one. Both
 * the password sign-in reply and the OTP user are read through fromJson, so a key made stricter
 * here affects both.
 */
#include "app/models/auth/sign_in_data.h"

#include "app/models/json.h"

namespace app::models {

SignInData SignInData::fromJson(const Json& map) {
  requireMap(map, "SignInData");
  SignInData data;
  data.userid = requireText(map, "userid");
  data.token = requireText(map, "token");
  data.email = requireText(map, "email");
  data.phone = requireText(map, "phone");
  // The key test separates absent from null: absent gives the empty text, null gives none, and
  // toJson then writes "" or null accordingly.
  data.photo = map.contains("photo") ? requireTextOrNull(map, "photo") : std::optional<std::string>("");
  data.name = requireText(map, "name");
  data.username = requireText(map, "username");
  data.state = requireTextOrNull(map, "state");
  data.appCategory = requireText(map, "app_category");
  data.isTester = requireBool(map, "is_tester");
  data.reportUrl = requireTextOrNull(map, "report_url");
  data.info1 = requireTextOrNull(map, "info_1");
  data.cd = requireTextOrNull(map, "cd");
  return data;
}

Json SignInData::toJson() const {
  Json map = Json::object();
  map["userid"] = userid;
  map["token"] = token;
  map["email"] = email;
  map["phone"] = phone;
  map["photo"] = orNull(photo);
  map["name"] = name;
  map["username"] = username;
  map["state"] = orNull(state);
  map["app_category"] = appCategory;
  map["is_tester"] = isTester;
  map["report_url"] = orNull(reportUrl);
  map["info_1"] = orNull(info1);
  map["cd"] = orNull(cd);
  return map;
}

}  // namespace app::models
