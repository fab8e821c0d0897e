/*
 * Supplies blank definitions for both sign-up forms: no labels, no dropdowns, no picker items.
 */
#include "app/screens/signup/registration_field_definitions.h"

namespace app {

std::array<AdditionalRegistrationFieldDefinition, 5> additionalRegistrationFieldDefinitions() { return {}; }

ExtendedRegistrationFieldDefinitions extendedRegistrationFieldDefinitions() { return {}; }

}  // namespace app
