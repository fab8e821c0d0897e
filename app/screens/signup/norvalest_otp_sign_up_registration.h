#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/screens/signup/registration_field_definitions.h"
#include "engine/views/stateful_view.h"

namespace app {

// Where the extended form's pickers take their options from. Nothing in the app fills the
// location document, so by default the State and City pickers offer nothing.
struct RegistrationLocationSource {
  ExtendedRegistrationFieldDefinitions fields = extendedRegistrationFieldDefinitions();
  // {"data": [{"country", "states": [{"state", "cities": [{"city", "college": [{"college1"}]}]}]}]}
  std::shared_ptr<const nlohmann::ordered_json> locations{};
};

// The longer sign-up form of a few editions: name, phone, e-mail and password, the edition's
// extra fields with the country, State, City and college picker chain, and the terms; sent as
// one registration through the code bloc, after which `Home` is the only route.
class NorvalestOtpSignUpRegistration final : public engine::StatefulView {
 public:
  explicit NorvalestOtpSignUpRegistration(std::string emailOrPhone, RegistrationLocationSource source = {})
      : emailOrPhone(std::move(emailOrPhone)), source(std::move(source)) {}
  std::string emailOrPhone;
  RegistrationLocationSource source;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
