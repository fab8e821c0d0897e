#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One extra field of the OTP sign-up form: hidden without a label.
struct AdditionalRegistrationFieldDefinition {
  std::optional<std::string> label;
  bool isDropdown = false;
  std::vector<std::string> items;
  bool operator==(const AdditionalRegistrationFieldDefinition&) const = default;
};

// The five extra fields (info_1 … info_5) as the edition defines them in
// `FlavorConfig::additionalRegistrationFields`. That record carries no per-field entries yet, and
// this edition labels none of the five, so every one is hidden.
std::array<AdditionalRegistrationFieldDefinition, 5> additionalRegistrationFieldDefinitions();

// The edition form's own extra fields beside State and City, which it always shows. This
// edition labels none of them, so all five are hidden.
struct ExtendedRegistrationFieldDefinitions {
  AdditionalRegistrationFieldDefinition programme;
  AdditionalRegistrationFieldDefinition collegeYear;
  AdditionalRegistrationFieldDefinition country;
  AdditionalRegistrationFieldDefinition college;
  AdditionalRegistrationFieldDefinition batch;
  bool operator==(const ExtendedRegistrationFieldDefinitions&) const = default;
};
ExtendedRegistrationFieldDefinitions extendedRegistrationFieldDefinitions();

}  // namespace app
