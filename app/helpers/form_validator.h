#pragma once

#include <optional>
#include <string_view>

namespace app {

// The text checks of the sign-in, sign-up and address forms. Empty means absent or blanks only;
// the patterns see the text untrimmed.
class FormValidator {
 public:
  FormValidator() = delete;

  // Ten digits starting 6 to 9; with international numbers allowed for login, also "+", a one- or
  // two-digit country code not starting with 0 and 8 to 12 digits.
  static bool isPhoneValid(std::optional<std::string_view> text);
  // Anchored at the start only: what follows the first letters of the top-level part is not checked.
  static bool isEmailValid(std::optional<std::string_view> text);
  static bool isNameValid(std::optional<std::string_view> text);
  // Six digits, not starting with 0.
  static bool isPinCodeValid(std::optional<std::string_view> text);
};

}  // namespace app
