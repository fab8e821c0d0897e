#pragma once

#include <optional>
#include <string>

#include "app/models/auth/sign_in_data.h"
#include "app/models/json_read.h"

namespace app::models {

// The user of an OTP verification reply. The first ten fields keep whatever JSON value arrived;
// the sign-up that finishes the account decides what they must be (see toSignInData).
struct OtpSignInUserModel {
  JsonValue userid;
  JsonValue token;
  JsonValue email;
  JsonValue phone;
  JsonValue name;
  JsonValue username;
  JsonValue isBlank;
  JsonValue state;
  JsonValue appCategory;
  JsonValue isTester;
  std::optional<std::string> reportUrl;
  std::optional<std::string> info1;
  std::optional<std::string> cd;

  // Throws JsonReadError when the value is not a map or a text-or-null field holds another type.
  static OtpSignInUserModel fromJson(const Json& map);
  Json toJson() const;

  // The signed-in record of this user: the sign-in fields must be texts, `state` text or null and
  // `is_tester` a boolean (JsonReadError otherwise); the photo is the empty text.
  SignInData toSignInData() const;

  bool operator==(const OtpSignInUserModel&) const = default;
};

}  // namespace app::models
