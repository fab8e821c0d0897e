/*
 * Requests to the authentication bloc as plain value structs, joined in one variant so that the
 * type of the alternative selects the handling. The password reset is split over three events, and
 * nothing links them but their fields: the address is repeated in each and the code in the last
 * two, so the sender has to keep both between steps. The Tessivar events follow the same sign-in
 * and reset steps with an orgId added.
 */
#pragma once

#include <string>
#include <variant>

namespace engine {
// Declared only, since LogoutUser holds just a pointer; code that uses the context needs its full
// definition.
class BuildContext;
}

namespace app {

struct LoginUser {
  std::string email;
  std::string password;
  bool operator==(const LoginUser&) const = default;
};
struct IsUserLoggedIn {
  bool operator==(const IsUserLoggedIn&) const = default;
};
// The screen that asked; the signed-out screen replaces the route stack through it.
struct LogoutUser {
  // Not owned: the sender must keep the context alive while the logout uses it. Equality compares
  // the address, not what is behind it.
  engine::BuildContext* context = nullptr;
  bool operator==(const LogoutUser&) const = default;
};
// Accepted but without a working body in this edition: it only fails.
struct CreateAccount {
  bool operator==(const CreateAccount&) const = default;
};
struct RequestOTPForPasswordReset {
  std::string useremail;
  bool operator==(const RequestOTPForPasswordReset&) const = default;
};
struct VerifyOTPForPasswordReset {
  std::string useremail;
  std::string otp;
  bool operator==(const VerifyOTPForPasswordReset&) const = default;
};
// Carries the code again beside the new password, so the event is complete without the earlier
// verify event.
struct ChangePassword {
  std::string useremail;
  std::string newPassword;
  std::string otp;
  bool operator==(const ChangePassword&) const = default;
};
struct DisableAccount {
  bool operator==(const DisableAccount&) const = default;
};
struct TessivarLoginUser {
  std::string email;
  std::string password;
  std::string orgId;
  bool operator==(const TessivarLoginUser&) const = default;
};
struct RequestOTPForTessivarPasswordReset {
  std::string useremail;
  std::string orgId;
  bool operator==(const RequestOTPForTessivarPasswordReset&) const = default;
};
struct VerifyTessivarPasswordResetOTP {
  std::string useremail;
  std::string otp;
  std::string orgId;
  bool operator==(const VerifyTessivarPasswordResetOTP&) const = default;
};
struct ChangePasswordForTessivar {
  std::string useremail;
  std::string newPassword;
  std::string otp;
  std::string orgId;
  bool operator==(const ChangePasswordForTessivar&) const = default;
};
// The phone number or e-mail as typed.
struct CheckExistingUser {
  std::string emailOrPhone;
  bool operator==(const CheckExistingUser&) const = default;
};

using AuthenticationEvent =
    std::variant<LoginUser, IsUserLoggedIn, LogoutUser, CreateAccount, RequestOTPForPasswordReset,
                 VerifyOTPForPasswordReset, ChangePassword, DisableAccount, TessivarLoginUser,
                 RequestOTPForTessivarPasswordReset, VerifyTessivarPasswordResetOTP, ChangePasswordForTessivar,
                 CheckExistingUser>;

}  // namespace app
