#pragma once

#include "engine/views/stateful_view.h"

namespace app {

struct LoginOpeningViews {
  engine::ViewRef header{};      // above the entry field (else the edition's label, else "Login to continue")
  engine::ViewRef belowField{};  // between the field and "Next"
};

// The entry of a phone number or e-mail address: checks whether the account exists, asks for a
// one-time password and opens the code screen above itself.
class NewLoginOpening final : public engine::StatefulView, public LoginOpeningViews {
 public:
  explicit NewLoginOpening(LoginOpeningViews views = {}) : LoginOpeningViews(std::move(views)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
