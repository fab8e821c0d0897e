#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// Completes the account of a student whose code sign-in found an unfinished profile: name,
// phone, e-mail, state and the edition's extra fields, with the terms accepted. The identifier
// the student signed in with fills its field and locks it.
class OtpSignUp final : public engine::StatefulView {
 public:
  explicit OtpSignUp(std::string emailOrPhone) : emailOrPhone(std::move(emailOrPhone)) {}
  std::string emailOrPhone;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
