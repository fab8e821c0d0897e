#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The code sent to a new mobile number: four boxes, "Cancel" and "Verify". An accepted code
// hands the new values to the profile bloc; the profile screen beneath settles the outcome.
class ProfileUpdateOtpVerificationDialog final : public engine::StatefulView {
 public:
  ProfileUpdateOtpVerificationDialog(std::string mobile, std::string name, std::string district)
      : mobile(std::move(mobile)), name(std::move(name)), district(std::move(district)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  std::string mobile;
  std::string name;
  std::string district;
};

}  // namespace app
