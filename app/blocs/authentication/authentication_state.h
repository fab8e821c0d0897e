/*
 * Outcomes of the authentication events, one alternative of the variant at a time. A new state
 * replaces the whole previous one, so data such as the signed-in record has to be taken from the
 * state that carries it. States without fields are equal whenever their types match.
 */
#pragma once

#include <string>
#include <variant>

#include "app/models/auth/sign_in_data.h"

namespace app {

struct AuthenticationIdle {
  bool operator==(const AuthenticationIdle&) const = default;
};
struct Authenticating {
  bool operator==(const Authenticating&) const = default;
};
struct AuthenticationSuccess {
  models::SignInData user;
  bool operator==(const AuthenticationSuccess&) const = default;
};
struct AuthenticationFailed {
  std::string message;
  bool operator==(const AuthenticationFailed&) const = default;
};
struct NewUser {
  bool operator==(const NewUser&) const = default;
};
struct UserExists {
  bool operator==(const UserExists&) const = default;
};
// Whether a session is stored.
struct UserLoggedIn {
  // False by default, so a state built without a value reads as no stored session.
  bool loggedIn = false;
  bool operator==(const UserLoggedIn&) const = default;
};
struct UserLoggedOut {
  bool operator==(const UserLoggedOut&) const = default;
};
struct OTPSent {
  bool operator==(const OTPSent&) const = default;
};
struct OTPVerified {
  bool operator==(const OTPVerified&) const = default;
};
// Separate from AuthenticationFailed, so a listener can tell a wrong code from other failures
// without reading a message.
struct InvalidOTP {
  bool operator==(const InvalidOTP&) const = default;
};
struct PasswordChanged {
  bool operator==(const PasswordChanged&) const = default;
};
struct AccountDisabled {
  bool operator==(const AccountDisabled&) const = default;
};
// Hands the orgId back because the verifying event that follows needs it again.
struct TessivarOTPSent {
  std::string orgId;
  bool operator==(const TessivarOTPSent&) const = default;
};
struct TessivarOTPVerified {
  std::string orgId;
  bool operator==(const TessivarOTPVerified&) const = default;
};

using AuthenticationState =
    std::variant<AuthenticationIdle, Authenticating, AuthenticationSuccess, AuthenticationFailed, NewUser, UserExists,
                 UserLoggedIn, UserLoggedOut, OTPSent, OTPVerified, InvalidOTP, PasswordChanged, AccountDisabled,
                 TessivarOTPSent, TessivarOTPVerified>;

}  // namespace app
