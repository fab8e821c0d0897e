#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The student's profile and settings page: the profile as read-only fields, the app's version,
// "Update Profile", "Logout" and the account link that disables (in review mode deletes) the
// account.
class Setting final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// "Delete" in review mode, else "Disable".
std::string disableAndDeleteAccountText();
// "v1.2.3 (45)  ", or "v1.2.3  " without a build number.
std::string versionLine(const std::string& version, const std::string& buildNumber);

}  // namespace app
