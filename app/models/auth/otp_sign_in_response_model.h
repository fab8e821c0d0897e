#pragma once

#include <optional>

#include "app/models/auth/otp_sign_in_user_model.h"
#include "app/models/auth/tessivar_data.h"
#include "app/models/json_read.h"

namespace app::models {

// The whole reply of an OTP verification. `status`, `message` and `data` are kept as they came;
// `user` and `app` are read when present (JsonReadError when they do not read).
struct OtpSignInResponseModel {
  JsonValue status;
  JsonValue message;
  JsonValue data;
  std::optional<OtpSignInUserModel> user;
  std::optional<TessivarData> app;

  static OtpSignInResponseModel fromJson(const Json& map);
  Json toJson() const;  // status, message, data, user, app

  // Only the number 200 counts: the text "200" does not.
  bool succeeded() const;
  // The message when it is a text, else the empty text.
  std::string messageText() const;

  bool operator==(const OtpSignInResponseModel&) const = default;
};

}  // namespace app::models
