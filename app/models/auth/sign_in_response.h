#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/models/auth/sign_in_data.h"
#include "app/models/json_read.h"

namespace app::models {

// The envelope of the password and institute sign-ins. Strict: `status` must be a number and
// `message` a text (JsonReadError otherwise); `data`, when present and not null, must read as a
// SignInData.
struct SignInResponse {
  std::int64_t status = 0;
  std::string message;
  std::optional<SignInData> data;

  static SignInResponse fromJson(const Json& map);
  Json toJson() const;  // status, message, data

  bool operator==(const SignInResponse&) const = default;
};

}  // namespace app::models
