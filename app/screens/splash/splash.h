#pragma once

#include <functional>
#include <optional>

#include "engine/core/future.h"
#include "engine/views/stateful_view.h"

namespace app {

// The start-up fetches the splash waits for before it leads on.
struct SplashSteps {
  // Fetch and apply the remote configuration.
  std::function<engine::Future<void>()> remoteConfiguration;
  // Refresh the stored list of purchased courses; runs alongside the configuration.
  std::function<engine::Future<void>()> myCourses;
  // Make sure an app-settings document is stored: its yes-or-no answer. After both above.
  std::function<engine::Future<bool>()> appSettings;
  // The edition's set-up once the settings are in.
  std::function<engine::Future<void>()> customSetup;
};

// The steps the app runs: the configuration rules, the course refresh and the settings endpoint.
SplashSteps defaultSplashSteps();
// Tests install their own (wrapping the defaults to watch the order); none puts the defaults back.
void setSplashStepsForTesting(std::optional<SplashSteps> steps);

// The app's first page: the edition's splash image filling the window while the stored-session
// answer, the configuration, the purchased courses and the app settings come in; then, after
// the splash duration, `Home` for a stored session or the signed-out first screen, as the only
// route. When a start-up fetch fails, or the settings answer no, it says "App initialization
// failed." and stays. When the store's file was found damaged (kept aside, the store started
// empty) it says so once.
class Splash final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Fills the configuration's package name from the installed package when it is empty.
engine::Future<void> setPackageName();

}  // namespace app
