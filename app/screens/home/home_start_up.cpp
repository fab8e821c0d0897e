/*
 * Supplies the home shell's start-up services as a replaceable set of functions and runs their
 * futures without waiting for them. currentHomeStartSteps hands out the installed override when
 * there is one, else a freshly built set of the real services. A future given to startDetached has
 * its failure logged under the step's name, so it does not reach the caller.
 */
#include "app/screens/home/home_start_up.h"

#include <exception>
#include <string>

#include "app/firebase/firebase_helper.h"
#include "app/helpers/logging.h"
#include "app/helpers/notification_helper.h"
#include "app/helpers/session_rules.h"
#include "app/main.h"

namespace app {

namespace {

// Built on first use, so it does not depend on the order in which globals are set up. Empty means
// the real services.
std::optional<HomeStartSteps>& installedSteps() {
  static std::optional<HomeStartSteps> steps;
  return steps;
}

// The helper handle lives as long as its check.
engine::Future<void> checkLatestVersion(engine::BuildContext* context) {
  // Without a context the step completes normally and no check is made.
  if (!context) co_return;
  FirebaseHelper helper;
  co_await helper.checkLatestVersion(*context);
}

}  // namespace

HomeStartSteps defaultHomeStartSteps() {
  return {
      .subscribeToMainTopic = [] { return NotificationHelper::subscribeToMainTopic(); },
      .checkLatestVersion = [](engine::BuildContext* context) { return checkLatestVersion(context); },
      .checkForGuestUser = [] { return SessionRules::checkForGuestUser(); },
      .checkForTestUser = [] { return SessionRules::checkForTestUser(); },
      .firebaseLogin = [] { return SessionRules::firebaseLogin(); },
      .setCrashlyticsUser = [] { return app::setCrashlyticsUser(); },
      .manageUserLogin = [](engine::BuildContext* context) { return SessionRules::manageUserLogin(context); },
  };
}

void setHomeStartStepsForTesting(std::optional<HomeStartSteps> steps) { installedSteps() = std::move(steps); }

// Returns a copy: a later override does not change a set already taken.
HomeStartSteps currentHomeStartSteps() { return installedSteps() ? *installedSteps() : defaultHomeStartSteps(); }

void startDetached(const char* name, engine::Future<void> step) {
  // The name is copied into the handler, which may run after the caller's pointer has gone.
  step.then([] {},
            [name = std::string(name)](std::exception_ptr error) {
              try {
                std::rethrow_exception(error);
              } catch (const std::exception& e) {
                dLog(name + " - " + e.what());
              } catch (...) {
                dLog(name + " - failed");
              }
            });
}

}  // namespace app
