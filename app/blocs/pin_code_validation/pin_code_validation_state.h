/*
 * The stages of one postal code check: a running state, then exactly one of three outcomes.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct PinCodeValidationInitial {
  bool operator==(const PinCodeValidationInitial&) const = default;
};
struct PinCodeValidating {
  bool operator==(const PinCodeValidating&) const = default;
};
struct PinCodeVerified {
  bool operator==(const PinCodeVerified&) const = default;
};
// The back-end replied, but with a status other than 200.
struct InvalidPinCode {
  bool operator==(const InvalidPinCode&) const = default;
};
// The check itself failed, so the code is neither confirmed nor refused.
struct PinCodeValidationError {
  std::string message;
  bool operator==(const PinCodeValidationError&) const = default;
};

using PinCodeValidationState =
    std::variant<PinCodeValidationInitial, PinCodeValidating, PinCodeVerified, InvalidPinCode, PinCodeValidationError>;

}  // namespace app
