/*
 * Starts the app and keeps what is shared across it: error reporting, the app version, the
 * Crashlytics user and the way back from a linked institute's server. mainCommon initialises
 * Firebase first, then installs the session services and error handlers, and runs the app last.
 * Framework errors go through onFrameworkError to a fatal Crashlytics report, and the first of
 * them also installs the hook for uncaught asynchronous errors. The version and server address
 * live in FlavorConfig.
 */
#include "app/main.h"

#include <cstdio>

#include "app/api/network_helper.h"
#include "app/config/flavor_config.h"
#include "app/firebase/session_firebase.h"
#include "app/helpers/bucket_file_upload_helper.h"
#include "app/helpers/session_rules.h"
#include "app/mirelo.h"
#include "app/ui/image_builder.h"
#include "app/helpers/logging.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"
#include "platform/firebase/core/firebase_app.h"
#include "platform/firebase/crashlytics/crashlytics.h"
#include "platform/firebase/messaging/firebase_messaging.h"
#include "engine/views/errors.h"
#include "engine/widgets/widgets.h"
#include "platform/package_info/package_info.h"

namespace app {

namespace {

std::string errorText(const std::exception_ptr& error) {
  try {
    // A null pointer is skipped and ends in the empty text below, because rethrowing a null
    // exception_ptr is undefined.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
  return {};
}

engine::Future<std::int64_t> computeAppVersion() {
  const platform::PackageInfo info = co_await platform::packageInfoFromPlatform();
  const std::int64_t version = storage::Utility::versionCodeAsInt(info.version);
  auto& config = FlavorConfig::instance();
  // The first completed computation wins; an overlapping one found the same value anyway.
  if (!config.appVersion) config.appVersion = version;
  // Returns the stored value and not the one just computed, so overlapping callers get the same
  // answer.
  co_return *config.appVersion;
}

// Holds the replaceable source of the user id; setUserIdReader assigns through this reference, and
// setCrashlyticsUser calls what it finds here.
UserIdReader& userIdReader() {
  static UserIdReader reader = [] { return storage::LocalRepo().getUserId(); };
  return reader;
}

bool& platformHookInstalled() {
  static bool installed = false;
  return installed;
}

void reportFatal(const std::string& reason, std::string context, std::vector<std::string> information,
                 std::string stackTrace) {
  platform::firebase::Crashlytics::instance().record(
      {.reason = reason,
       .context = std::move(context),
       .information = std::move(information),
       .stackTrace = std::move(stackTrace),
       .fatal = true});
}

// Every uncaught asynchronous error, once installed: a fatal report, and the error counts as
// handled (the app goes on).
void platformErrorHook(std::exception_ptr error) {
  reportFatal(errorText(error), "uncaught asynchronous error", {}, platform::firebase::currentStackTrace());
}

}  // namespace

engine::Future<void> mainCommon(RunApp runApp) {
  const auto& config = FlavorConfig::instance();
  // Nothing is shown before the edition's Firebase app is ready.
  auto* firebaseApp = co_await platform::firebase::FirebaseApp::initializeApp(config.alias, config.firebaseOptions);
  // Topic subscriptions go to the edition's registry.
  if (EditionSettings::isInstalled())
    platform::firebase::FirebaseMessaging::instanceFor(*firebaseApp).setServiceUrl(EditionSettings::current().firebaseMessagingUrl);
  // The store's decipher, profile fetch and post-update checks, the review account source, the
  // tester accounts and the session's Firebase services.
  SessionRules::installSessionServices();
  installNetworkImages();
  BucketFileUploadHelper::installAsChatUpload();
  installSessionFirebase(std::make_shared<RealtimeSessionFirebase>());
  // The handlers are set before runApp, so an error while the first page is being built is already
  // reported and shown through errorViewFor.
  engine::setFrameworkErrorHandler([](const engine::FrameworkError& error) {
    onFrameworkError({.error = error.error,
                      .context = error.context,
                      .information = {},
                      .stackTrace = platform::firebase::currentStackTrace()});
  });
  // The file cache has one log level on this desktop; there is nothing to raise.
  engine::setErrorViewBuilder([](const engine::FrameworkError& error) { return errorViewFor(error.message); });
  const NetworkHelper networkHelper;
  // Without a runApp the setup above is still done but no app is started.
  if (runApp) runApp(Mirelo(networkHelper));
}

// Fills the place of a view that failed to build with the error's message.
engine::ViewRef errorViewFor(const std::string& message) {
  using namespace engine;
  return SizedBox::expand(Container({.padding = EdgeInsets::all(10),
                                     .color = Color(0xFF2196F3),
                                     .alignment = Alignments::center,
                                     .child = Text(message, {.style = TextStyle{.color = Colors::white, .fontSize = 18},
                                                             .textAlign = TextAlign::center})}));
}

void onFrameworkError(const FrameworkError& details) {
  const std::string reason = errorText(details.error);
  // The line break between reason and context is printed only when there is a context, so no empty
  // line follows a bare reason.
  std::fprintf(stderr, "%s%s%s\n", reason.c_str(), details.context.empty() ? "" : "\n", details.context.c_str());
  reportFatal(reason, details.context, details.information, details.stackTrace);
  // The flag keeps the hook from being installed again with each further error. Until the first
  // framework error arrives, this code has set no handler for uncaught asynchronous errors.
  if (!platformHookInstalled()) {
    platformHookInstalled() = true;
    engine::setUncaughtErrorHandler(platformErrorHook);
  }
}

void resetErrorHooksForTesting() {
  // Clears the flag along with the handler; with the flag left set, the next framework error would
  // not install the hook again.
  platformHookInstalled() = false;
  engine::setUncaughtErrorHandler({});
}

void restoreBaseUrl() {
  auto& config = FlavorConfig::instance();
  // Without an alias there is no address to go back to, so nothing is changed, the linked course's
  // values included.
  if (config.baseUrlAlias.empty()) return;
  config.baseUrl = config.baseUrlAlias;
  config.temporaryFirebaseUrl.reset();
  config.currentLinkedCourseId.reset();
}

engine::Future<std::int64_t> getAppVersion() {
  // Once the version is known, no package lookup is made and the future is ready at once.
  if (auto version = FlavorConfig::instance().appVersion) return engine::Future<std::int64_t>::ready(*version);
  return computeAppVersion();
}

void setAppVersion() {
  if (FlavorConfig::instance().appVersion) return;
  // Detached, so the caller does not wait; a getAppVersion call made meanwhile starts its own
  // computation.
  computeAppVersion().detach();
}

engine::Future<void> setCrashlyticsUser() {
  try {
    // The first pair of parentheses fetches the reader, the second calls it. A failure here or in
    // the next step is only logged, so a missing user id does not fail the caller.
    const std::string userId = co_await userIdReader()();
    co_await platform::firebase::Crashlytics::instance().setUserIdentifier(userId);
  } catch (const std::exception& e) {
    dLog(std::string("Error setting crashlytics user => \n ") + e.what());
  }
}

engine::Future<void> requestAndRegisterNotification() { return engine::Future<void>::ready(); }

void setUserIdReader(UserIdReader reader) {
  // An empty reader brings back the stored user id as the source, so that there is still something
  // to call.
  if (reader)
    userIdReader() = std::move(reader);
  else
    userIdReader() = [] { return storage::LocalRepo().getUserId(); };
}

}  // namespace app
