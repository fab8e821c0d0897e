#pragma once

#include "engine/core/clock.h"
#include "engine/views/stateful_view.h"

namespace app {

// One edition's onboarding: three pages of picture, title and subtitle that turn every 3 s for
// as long as the screen is on the stack, over "Login" and "Register" (both to the common
// opening; "Register" with the sign-up label and the code notice).
class QuintaveoLoginOnboarding final : public engine::StatefulView {
 public:
  static constexpr engine::Duration pageTime = std::chrono::seconds(3);
  static constexpr engine::Duration fadeTime = std::chrono::milliseconds(400);
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
