#pragma once

#include <functional>
#include <string>

#include "engine/views/stateful_view.h"

namespace samples {

struct SignUp {
  std::string name;
  std::string phone;
  std::string password;
};

// Name, a 10-digit phone number and a password with an eye toggle; "Sign up" validates.
class SignUpFormPage : public engine::StatefulView {
 public:
  explicit SignUpFormPage(std::function<void(const SignUp&)> onSignUp) : onSignUp(std::move(onSignUp)) {}
  std::function<void(const SignUp&)> onSignUp;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace samples
