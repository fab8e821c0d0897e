#pragma once

#include <string>
#include <variant>

#include "app/models/auth/sign_in_data.h"

namespace app {

// The values to send.
struct UpdateProfileData {
  std::string name;
  std::string phone;
  std::string district;
  bool operator==(const UpdateProfileData&) const = default;
};
// What an edit needs is decided from the four texts; `userData` is carried, not compared.
struct InitiateProfileUpdate {
  models::SignInData userData;
  std::string oldName;
  std::string oldPhone;
  std::string newName;
  std::string newPhone;
  bool operator==(const InitiateProfileUpdate& other) const {
    return oldName == other.oldName && oldPhone == other.oldPhone && newName == other.newName && newPhone == other.newPhone;
  }
};
// The public address of the uploaded Aadhaar picture.
struct AadhaarVerificationEvent {
  std::string imageUrl;
  bool operator==(const AadhaarVerificationEvent&) const = default;
};

using UpdateProfileEvent = std::variant<UpdateProfileData, InitiateProfileUpdate, AadhaarVerificationEvent>;

}  // namespace app
