#pragma once

#include <filesystem>
#include <vector>

#include "app/config/edition_elements.h"
#include "app/config/flavor_config.h"
#include "app/main.h"

namespace app::flavors {

// The edition entry point: reads the edition's settings from the bundle (with the user's
// overrides), creates the one configuration record with this edition's values and pieces, and
// starts the common start without waiting for it. A missing or malformed settings file throws
// SettingsError naming the file and the key, before anything else starts. `runApp` shows the
// root view in the window.
void main_brightfen(const std::filesystem::path& bundleDir, RunApp runApp = {});

// This edition's values and pieces, as handed to the configuration factory.
FlavorConfig brightfenConfig(const EditionSettings& settings);

namespace brightfen {

BottomNav bottomNav();
BottomNav reviewBottomNav();
// The edition's own drawer entry, "Recent Updates".
NavDrawerItem recentUpdatesItem();
OtpFieldStyle otpFieldStyle();
InputDecorationValue registrationInputFieldStyle();

}  // namespace brightfen

}  // namespace app::flavors
