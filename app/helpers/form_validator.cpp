/*
 * Each check first turns away absent or blank text, then searches the raw text with a pattern
 * built once on first use. isNameValid stops after the first step.
 */
#include "app/helpers/form_validator.h"

#include "app/config/flavor_config.h"
#include "app/helpers/empty_tests.h"
#include "platform/text/regex.h"

namespace app {

namespace {

const platform::Regex& localPhone() {
  static const platform::Regex pattern(R"(^[6789]\d{9}$)");
  return pattern;
}

const platform::Regex& internationalPhone() {
  // After the plus sign 9 to 14 digits pass in all, so "+919876543210" fits as 91 and ten digits.
  static const platform::Regex pattern(R"(^\+([1-9]\d?)\d{8,12}$)");
  return pattern;
}

const platform::Regex& email() {
  static const platform::Regex pattern(R"(^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\.[a-zA-Z]+)");
  return pattern;
}

const platform::Regex& pinCode() {
  static const platform::Regex pattern(R"(^[1-9][0-9]{5}$)");
  return pattern;
}

}  // namespace

bool FormValidator::isPhoneValid(std::optional<std::string_view> text) {
  // This test comes first because *text below needs a value; an absent optional must not reach the
  // patterns.
  if (UIHelper::isStringNOE(text)) return false;
  if (localPhone().hasMatch(*text)) return true;
  return FlavorConfig::instance().allowInternationalPhoneNumberForLogin && internationalPhone().hasMatch(*text);
}

bool FormValidator::isEmailValid(std::optional<std::string_view> text) {
  return !UIHelper::isStringNOE(text) && email().hasMatch(*text);
}

bool FormValidator::isNameValid(std::optional<std::string_view> text) { return !UIHelper::isStringNOE(text); }

bool FormValidator::isPinCodeValid(std::optional<std::string_view> text) {
  return !UIHelper::isStringNOE(text) && pinCode().hasMatch(*text);
}

}  // namespace app
