#pragma once

#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The signed-in student as the app keeps it for the session (stored under USER_DATA). Strict:
// fromJson throws JsonReadError when a required key is missing or of another type.
struct SignInData {
  std::string userid;
  std::string token;
  std::string email;
  std::string phone;
  std::optional<std::string> photo;  // the empty text when the key is absent, none for null
  std::string name;
  std::string username;
  std::optional<std::string> state;
  std::string appCategory;  // the ids of the student's app categories, as runs of digits
  bool isTester = false;
  std::optional<std::string> reportUrl;
  std::optional<std::string> info1;
  std::optional<std::string> cd;  // enciphered per-student value

  static SignInData fromJson(const Json& map);
  Json toJson() const;

  bool operator==(const SignInData&) const = default;
};

}  // namespace app::models
