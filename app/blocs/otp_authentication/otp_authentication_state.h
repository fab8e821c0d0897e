#pragma once

#include <string>
#include <variant>

#include "app/models/auth/otp_sign_in_user_model.h"

namespace app {

struct OtpAuthenticationInitial {
  bool operator==(const OtpAuthenticationInitial&) const = default;
};
struct OtpAuthLoading {
  bool operator==(const OtpAuthLoading&) const = default;
};
struct OtpSent {
  bool operator==(const OtpSent&) const = default;
};
struct OtpResent {
  std::string message;
  bool operator==(const OtpResent&) const = default;
};
// A complete account signed in.
struct ValidOtp {
  models::OtpSignInUserModel user;
  bool operator==(const ValidOtp&) const = default;
};
struct InvalidOtp {
  bool operator==(const InvalidOtp&) const = default;
};
// Verified, but the sign-up form is still to be filled in.
struct IncompleteUser {
  bool operator==(const IncompleteUser&) const = default;
};
// The new phone number of a profile update is confirmed.
struct OTPAuthenticated {
  bool operator==(const OTPAuthenticated&) const = default;
};
struct UserRegistered {
  bool operator==(const UserRegistered&) const = default;
};
struct OtpAuthenticationError {
  std::string message;
  bool operator==(const OtpAuthenticationError&) const = default;
};

using OtpAuthenticationState =
    std::variant<OtpAuthenticationInitial, OtpAuthLoading, OtpSent, OtpResent, ValidOtp, InvalidOtp, IncompleteUser,
                 OTPAuthenticated, UserRegistered, OtpAuthenticationError>;

}  // namespace app
