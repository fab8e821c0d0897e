#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/future.h"

namespace platform {

// The desktop's opener of addresses. The host installs the real one (over the UI backend's
// desktop services) at start; tests install a FakeLauncher.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Whether some application of the desktop handles the address.
  virtual engine::Future<bool> canOpen(std::string url) = 0;
  // Opens the address in that application; false when it could not.
  virtual engine::Future<bool> open(std::string url) = 0;
};

// Until one is installed every address counts as one that cannot be opened.
void installLauncher(std::shared_ptr<Launcher> launcher);
std::shared_ptr<Launcher> installedLauncher();

// Only web, mail and telephone addresses leave the app: other schemes (file:, javascript:,
// custom handlers of other programs) could run or reveal things on the student's machine.
// The scheme is compared without regard to case; web addresses need a host; a mail address
// may not ask for an attachment ("attach=", "attachment="), which would send a local file.
bool isAllowedOutside(std::string_view url);

enum class LaunchOutcome { opened, cannotOpen, refused };

// Refuses an address that is not allowed outside without asking the desktop; otherwise asks
// whether it can be opened and opens it. The launcher gets the address as parsed and written
// in normal form (platform::normalizeUri), never the text as it came.
engine::Future<LaunchOutcome> openOutside(std::string url);

}  // namespace platform
