#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The profile edit: the name, the mobile number (locked while the edition restricts it) and the
// e-mail address (never editable), and "Save Changes".
class UpdateProfile final : public engine::StatefulView {
 public:
  UpdateProfile(std::string name, std::string mobile, std::string district, std::string email)
      : name(std::move(name)), mobile(std::move(mobile)), district(std::move(district)), email(std::move(email)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  std::string name;
  std::string mobile;
  std::string district;
  std::string email;
};

// "Error updating your profile", a line break and the error.
std::string profileUpdateErrorText(const std::string& error);

}  // namespace app
