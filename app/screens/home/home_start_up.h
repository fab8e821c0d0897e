#pragma once

#include <functional>
#include <optional>

#include "engine/core/future.h"

namespace engine {
class BuildContext;
}

namespace app {

// The services a signed-in student's home starts, in the order the shell starts them. None is
// waited for: each handles its own failure, and none keeps the shell from showing.
struct HomeStartSteps {
  std::function<engine::Future<void>()> subscribeToMainTopic;
  // May replace every route with the update screen.
  std::function<engine::Future<void>(engine::BuildContext*)> checkLatestVersion;
  std::function<engine::Future<void>()> checkForGuestUser;
  std::function<engine::Future<void>()> checkForTestUser;
  std::function<engine::Future<void>()> firebaseLogin;
  std::function<engine::Future<void>()> setCrashlyticsUser;
  std::function<engine::Future<void>(engine::BuildContext*)> manageUserLogin;
};

// The real services.
HomeStartSteps defaultHomeStartSteps();
// Tests watch or replace the services; none puts the real ones back.
void setHomeStartStepsForTesting(std::optional<HomeStartSteps> steps);
HomeStartSteps currentHomeStartSteps();

// A start step that failed outright is logged and forgotten.
void startDetached(const char* name, engine::Future<void> step);

}  // namespace app
