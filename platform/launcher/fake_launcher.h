#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/launcher/launcher.h"

namespace platform {

// Records what the app asked for and opened, instead of starting other programs.
class FakeLauncher final : public Launcher {
 public:
  engine::Future<bool> canOpen(std::string url) override;
  engine::Future<bool> open(std::string url) override;

  // Addresses with these schemes count as having no application ("tel" on a desktop without a
  // telephone program, say).
  std::set<std::string> schemesWithoutApplication;

  std::vector<std::string> asked;
  std::vector<std::string> opened;
};

}  // namespace platform
