/*
 * Holds the user part of an OTP reply, keeping most fields raw so that odd types survive the read.
 * The checks that matter for a session are put off until toSignInData, which passes the output of
 * toJson to the strict SignInData::fromJson. The key names written here must therefore stay the
 * same as those read there.
 */
#include "app/models/auth/otp_sign_in_user_model.h"

#include "app/models/json.h"

namespace app::models {

OtpSignInUserModel OtpSignInUserModel::fromJson(const Json& map) {
  requireMap(map, "OtpSignInUserModel");
  OtpSignInUserModel user;
  user.userid = readAny(map, "userid");
  user.token = readAny(map, "token");
  user.email = readAny(map, "email");
  user.phone = readAny(map, "phone");
  user.name = readAny(map, "name");
  user.username = readAny(map, "username");
  user.isBlank = readAny(map, "is_blank");
  user.state = readAny(map, "state");
  user.appCategory = readAny(map, "app_category");
  user.isTester = readAny(map, "is_tester");
  user.reportUrl = requireTextOrNull(map, "report_url");
  user.info1 = requireTextOrNull(map, "info_1");
  user.cd = requireTextOrNull(map, "cd");
  return user;
}

Json OtpSignInUserModel::toJson() const {
  Json map = Json::object();
  map["userid"] = userid.json();
  map["token"] = token.json();
  map["email"] = email.json();
  map["phone"] = phone.json();
  map["name"] = name.json();
  map["username"] = username.json();
  map["is_blank"] = isBlank.json();
  map["state"] = state.json();
  map["app_category"] = appCategory.json();
  map["is_tester"] = isTester.json();
  map["report_url"] = orNull(reportUrl);
  map["info_1"] = orNull(info1);
  map["cd"] = orNull(cd);
  return map;
}

// A userid that arrived as the number 42 is kept by fromJson but makes this call throw, since
// SignInData wants a text. The is_blank key is written too, but SignInData does not read it.
SignInData OtpSignInUserModel::toSignInData() const {
  // The stored map has no photo, which SignInData reads as the empty text.
  return SignInData::fromJson(toJson());
}

}  // namespace app::models
