#pragma once

#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The student's full profile (stored under USER_PROFILE_DATA). Strict: fromJson throws
// JsonReadError on a missing required key or a value of another type. A `password` in the
// reply is not kept.
struct UserProfile {
  std::string id;
  std::string name;
  std::string email;
  std::string phone;
  std::string username;
  std::string photo;
  std::optional<std::string> state;
  std::string district;
  std::string info1;
  std::string info2;
  std::string info3;
  std::string info4;
  std::string info5;
  std::string referCredits;
  std::string datetime;
  std::optional<std::string> aadharImage;
  std::string aadharStatus;
  bool isBlank = false;
  std::string referCode;

  static UserProfile fromJson(const Json& map);
  Json toJson() const;

  bool operator==(const UserProfile&) const = default;
};

}  // namespace app::models
