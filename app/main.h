#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/future.h"
#include "engine/views/view.h"

namespace app {

// Shows the app's root view in the window: the engine's entry hands its own in.
using RunApp = std::function<void(engine::ViewRef root)>;

// The common start of every edition, after the edition entry point has created the
// configuration: the edition's Firebase app, the error hooks and the blue error view, then one
// NetworkHelper and the root view `Mirelo` with it, shown through `runApp` (nothing is shown
// without one). Fails, showing nothing, when the Firebase app cannot be initialised.
engine::Future<void> mainCommon(RunApp runApp = {});

// What a view whose build threw shows instead: its error text, white on blue.
engine::ViewRef errorViewFor(const std::string& message);

// An error the UI toolkit reports (while building, laying out or painting a view, or in one of
// its callbacks).
struct FrameworkError {
  std::exception_ptr error;
  std::string context;
  std::vector<std::string> information;
  std::string stackTrace;
};

// The framework-error hook: prints the error, reports it as fatal and, on its first run, installs
// the platform-level hook that reports every uncaught asynchronous error as fatal. Until the
// toolkit has reported an error, uncaught asynchronous errors are not reported.
void onFrameworkError(const FrameworkError& details);
// Puts back the state before the first framework error (tests).
void resetErrorHooksForTesting();

// Puts the edition's own API base back: when `baseUrlAlias` is set, `baseUrl` becomes it and the
// linked institute's database and course are cleared.
void restoreBaseUrl();

// Switches the app to a linked institute: its API base at once, then, when the own back-end has
// named its realtime database, that database and the linked course id (so every later request
// carries "lc_app_api_url" and "linked_course_id"). `address` is deciphered first unless
// `isEncrypted` is false. The session's headers go only to an https address, or http on this
// machine, whose host the edition's settings allow; any other address fails with
// CustomException and leaves own mode as it was. A failed details request restores own mode
// and fails with its error.
engine::Future<void> setNewBaseUrlForLinkedCourses(std::string address, std::string linkedCourseId);
engine::Future<void> setNewBaseUrlForLinkedCourses(std::string address, std::string linkedCourseId, bool isEncrypted);

// The installed version as a number ("1.10.2" is 1102; empty or not a number is 0), read from
// the package information on first use and kept in the configuration.
engine::Future<std::int64_t> getAppVersion();
// Starts that computation when no version is kept yet; returns at once.
void setAppVersion();

// Tags crash reports with the stored user id (empty when nobody is signed in). Failures are
// logged only.
engine::Future<void> setCrashlyticsUser();

// Push hooks that do nothing on this desktop edition.
engine::Future<void> requestAndRegisterNotification();

// Reads the stored user id: the local store's by default; tests install their own (an empty
// reader puts the store's back).
using UserIdReader = std::function<engine::Future<std::string>()>;
void setUserIdReader(UserIdReader reader);

}  // namespace app
