#pragma once

#include <string>
#include <variant>

namespace app {

struct UpdateProfileInitial {
  bool operator==(const UpdateProfileInitial&) const = default;
};
struct UpdateProfileLoading {
  bool operator==(const UpdateProfileLoading&) const = default;
};
struct UpdateProfileSuccess {
  bool operator==(const UpdateProfileSuccess&) const = default;
};
struct UpdateProfileError {
  std::string message;
  bool operator==(const UpdateProfileError&) const = default;
};
// The phone is unchanged: the screen sends the name on its own.
struct UpdateOnlyName {
  bool operator==(const UpdateOnlyName&) const = default;
};
struct InvalidPhoneNumber {
  bool operator==(const InvalidPhoneNumber&) const = default;
};
// A code went to the new number; the OTP dialog confirms it.
struct VerifyPhoneForProfileUpdate {
  bool operator==(const VerifyPhoneForProfileUpdate&) const = default;
};
struct NoChanges {
  bool operator==(const NoChanges&) const = default;
};
struct AadhaarVerified {
  bool operator==(const AadhaarVerified&) const = default;
};

using UpdateProfileState = std::variant<UpdateProfileInitial, UpdateProfileLoading, UpdateProfileSuccess, UpdateProfileError,
                                        UpdateOnlyName, InvalidPhoneNumber, VerifyPhoneForProfileUpdate, NoChanges,
                                        AadhaarVerified>;

}  // namespace app
