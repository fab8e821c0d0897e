/*
 * Carries the postal code as text, so leading zeros are kept.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct VerifyPinCode {
  std::string pinCode;
  bool operator==(const VerifyPinCode&) const = default;
};

using PinCodeValidationEvent = std::variant<VerifyPinCode>;

}  // namespace app
