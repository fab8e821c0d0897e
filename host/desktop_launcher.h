#pragma once

#include "platform/launcher/launcher.h"

namespace host {

// Opens addresses with the desktop's own applications (browser, mail program) through Qt's
// desktop services. Addresses reach it already checked and in normal form; one that Qt does not
// read as a valid address is not opened.
class DesktopLauncher final : public platform::Launcher {
 public:
  // The desktop offers no way to ask beforehand: the answer comes from opening.
  engine::Future<bool> canOpen(std::string url) override;
  engine::Future<bool> open(std::string url) override;
};

// Installs it as the app's launcher; the host does this at start.
void installDesktopLauncher();

}  // namespace host
