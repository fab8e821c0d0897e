#pragma once

#include "engine/views/stateful_view.h"

namespace app {

// The age check that one edition shows right after a sign-in, in place of `Home`. "Yes" opens
// `Home` above it; "No", the back action or the stack being replaced before "Yes" signs out.
class OstravelleLoginDisclaimerScreen final : public engine::StatefulView {
 public:
  static constexpr const char* alertImage = "assets/images/flavors/ostravelle/login_disclaimer_alert.png";
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
