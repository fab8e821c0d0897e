#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace app {

// The phone number or e-mail the code goes to.
struct RequestOtp {
  std::string phone;
  bool operator==(const RequestOtp&) const = default;
};
struct VerifyOtp {
  std::string useremail;
  std::string otp;
  bool isLogin = true;  // false: a new account
  bool operator==(const VerifyOtp&) const = default;
};
struct VerifyOtpForProfileUpdate {
  std::string otp;
  std::string phone;  // the new number
  bool operator==(const VerifyOtpForProfileUpdate&) const = default;
};
// The sign-up form's fields in the form's order; `name`, `state` and `email` among them.
struct RegisterUserThroughOtp {
  std::vector<std::pair<std::string, std::string>> fields;
  bool operator==(const RegisterUserThroughOtp&) const = default;
};
struct OTPInvalid {
  bool operator==(const OTPInvalid&) const = default;
};
struct CancelOtpVerification {
  bool operator==(const CancelOtpVerification&) const = default;
};
struct ResendOtpVia {
  std::string type;  // how the code is resent; the OTP screen sends "text"
  std::string mobile;
  bool operator==(const ResendOtpVia&) const = default;
};
struct RequestOtpForTessivar {
  std::string phone;
  std::string orgId;
  bool operator==(const RequestOtpForTessivar&) const = default;
};
struct VerifyOtpForTessivar {
  std::string useremail;
  std::string otp;
  std::string orgId;
  bool operator==(const VerifyOtpForTessivar&) const = default;
};

using OtpAuthenticationEvent =
    std::variant<RequestOtp, VerifyOtp, VerifyOtpForProfileUpdate, RegisterUserThroughOtp, OTPInvalid,
                 CancelOtpVerification, ResendOtpVia, RequestOtpForTessivar, VerifyOtpForTessivar>;

}  // namespace app
