/*
 * Signs two Firebase apps in with one custom token and uses them to write and watch a user's login
 * record. Each operation first readies its apps by name; writes and watches also go through
 * ensureSignedIn, which fetches a token only when one of the apps has no user. Overlapping
 * sign-ins share signingIn_, and a watch shares a RecordRelay with its stream's callbacks, so that
 * cancelling can reach it at any stage.
 */
#include "app/firebase/session_firebase.h"

#include <vector>

#include "app/api/network_helper.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/firebase/firebase_helper.h"
#include "platform/firebase/auth/firebase_auth.h"
#include "platform/firebase/core/firebase_app.h"
#include "platform/firebase/database/firebase_database.h"

namespace app {

namespace {

using engine::Future;
using platform::firebase::DatabaseEvent;
using platform::firebase::DatabaseReference;
using platform::firebase::FirebaseApp;
using platform::firebase::FirebaseAuth;
using platform::firebase::FirebaseDatabase;

// The app of that name with the edition's options, its sign-in sent to the edition's identity
// service.
Future<FirebaseApp*> readyApp(std::string name) {
  auto initializing = FirebaseApp::initializeApp(std::move(name), FlavorConfig::instance().firebaseOptions);
  FirebaseApp* app = co_await std::move(initializing);
  // Set before the app is handed out, so that no sign-in made through readyApp's result starts
  // with another service address.
  FirebaseAuth::instanceFor(*app).setServiceUrl(EditionSettings::current().firebaseAuthUrl);
  co_return app;
}

DatabaseReference databaseRoot(FirebaseApp& app) {
  return FirebaseDatabase::instanceFor(app, FlavorConfig::instance().firebaseUrl).ref();
}

bool isSignedIn(FirebaseApp& app) { return FirebaseAuth::instanceFor(app).currentUser().has_value(); }

}  // namespace

// Forwards the record's text from the database's value events. Nothing is opened before the
// stream is listened to; cancelling closes the database stream.
struct RealtimeSessionFirebase::RecordRelay {
  // Doubles as the cancel flag: watch() tests it after its awaits to learn whether anyone still
  // listens.
  std::optional<engine::StreamController<std::optional<std::string>>> out;  // none once cancelled
  engine::StreamSubscription source;
};

RealtimeSessionFirebase::RealtimeSessionFirebase() : RealtimeSessionFirebase(Apps{.defaultApp = kDefaultAppName}) {}

RealtimeSessionFirebase::RealtimeSessionFirebase(Apps apps, CustomTokenSource customToken)
    : apps_(std::move(apps)), customToken_(std::move(customToken)) {
  // Calling an empty std::function throws, so an omitted source is replaced here and
  // ensureSignedIn can call it without a test.
  if (!customToken_) customToken_ = [] { return NetworkHelper().getFirebaseAuthToken(); };
}

std::string RealtimeSessionFirebase::editionAppName() const {
  return apps_.editionApp.value_or(FlavorConfig::instance().alias);
}

Future<bool> RealtimeSessionFirebase::hasSignedInUser() {
  auto readyDefault = readyApp(apps_.defaultApp);
  FirebaseApp* primary = co_await std::move(readyDefault);
  auto readyEdition = readyApp(editionAppName());
  FirebaseApp* edition = co_await std::move(readyEdition);
  // One signed-in app is not enough: if either lacks a user the answer is false, and
  // ensureSignedIn then signs both in again.
  co_return isSignedIn(*primary) && isSignedIn(*edition);
}

Future<void> RealtimeSessionFirebase::signInWithCustomToken(std::string token) {
  // A caller arriving during a sign-in does not use its own token. It waits for the earlier one
  // and judges the outcome by whether both apps now have a user.
  if (signingIn_) {
    auto earlier = signingIn_->future();
    co_await std::move(earlier);
    const bool signedIn = co_await hasSignedInUser();
    if (!signedIn) throw platform::firebase::FirebaseAuthException("the sign-in under way failed");
    co_return;
  }
  const engine::Completer<void> done;
  // No co_await lies between the test of signingIn_ and this line, so a second caller on the same
  // loop cannot slip in and start its own sign-in.
  signingIn_ = done;
  std::exception_ptr failure;
  try {
    auto readyDefault = readyApp(apps_.defaultApp);
    FirebaseApp* primary = co_await std::move(readyDefault);
    auto readyEdition = readyApp(editionAppName());
    FirebaseApp* edition = co_await std::move(readyEdition);
    auto signingInDefault = FirebaseAuth::instanceFor(*primary).signInWithCustomToken(token);
    co_await std::move(signingInDefault);
    auto signingInEdition = FirebaseAuth::instanceFor(*edition).signInWithCustomToken(token);
    co_await std::move(signingInEdition);
  } catch (...) {
    failure = std::current_exception();
  }
  // Cleared before the waiters are released, so one that resumes finds no sign-in under way. The
  // failure is held back until after both steps; rethrown earlier, it would leave waiters pending
  // and signingIn_ set for good.
  signingIn_.reset();
  done.complete();
  if (failure) std::rethrow_exception(failure);
}

Future<void> RealtimeSessionFirebase::signOut() {
  const std::vector<std::string> names = {apps_.defaultApp, editionAppName()};
  for (const std::string& name : names) {
    auto ready = readyApp(name);
    FirebaseApp* app = co_await std::move(ready);
    FirebaseAuth::instanceFor(*app).signOut();
  }
}

Future<void> RealtimeSessionFirebase::ensureSignedIn() {
  if (co_await hasSignedInUser()) co_return;
  auto fetching = customToken_();
  const std::string token = co_await std::move(fetching);
  auto signingIn = signInWithCustomToken(token);
  co_await std::move(signingIn);
}

Future<void> RealtimeSessionFirebase::setLoginRecord(std::string userId, std::string value) {
  co_await ensureSignedIn();
  auto ready = readyApp(editionAppName());
  FirebaseApp* edition = co_await std::move(ready);
  auto writing = FirebaseHelper::setUserLoginData(databaseRoot(*edition), std::move(userId), std::move(value));
  co_await std::move(writing);
}

engine::Stream<std::optional<std::string>> RealtimeSessionFirebase::loginRecord(std::string userId) {
  engine::StreamController<std::optional<std::string>> controller;
  auto relay = std::make_shared<RecordRelay>();
  relay->out = controller;
  // Held weakly, so a stream nobody has listened to yet does not keep the services alive. If they
  // are gone by the time of listening, the listener gets an error.
  std::weak_ptr<RealtimeSessionFirebase> weak = weak_from_this();
  controller.setOnListen([relay, weak, userId] {
    if (auto self = weak.lock())
      self->watch(relay, userId).detach();
    else if (relay->out)
      relay->out->addError(std::runtime_error("the session's Firebase services are gone"));
  });
  controller.setOnCancel([relay] {
    // Emptied first, so a watch() still signing in sees the cancellation and opens nothing.
    relay->out.reset();
    relay->source.cancel();
  });
  return controller.stream();
}

Future<void> RealtimeSessionFirebase::watch(std::shared_ptr<RecordRelay> relay, std::string userId) {
  // The coroutine runs detached, so it holds its own object across the awaits. The database
  // callbacks below use the copied controller and static helpers, not this object.
  const auto keepAlive = shared_from_this();
  std::exception_ptr failure;
  try {
    co_await ensureSignedIn();
    auto ready = readyApp(apps_.defaultApp);
    FirebaseApp* primary = co_await std::move(ready);
    // Tested after the last await: a subscription opened after the cancel would have nobody left
    // to close it.
    if (!relay->out) co_return;  // cancelled meanwhile
    const auto out = *relay->out;
    relay->source = FirebaseHelper::userLoginRecord(databaseRoot(*primary), userId)
                        .onValue()
                        .listen([out](const DatabaseEvent& event) { out.add(FirebaseHelper::userLoginText(event.snapshot)); },
                                [out](std::exception_ptr error) { out.addError(error); }, [out] { out.close(); });
  } catch (...) {
    failure = std::current_exception();
  }
  // Nobody awaits the detached coroutine, so a failure reaches the listener as a stream error, or
  // is dropped once cancelled.
  if (failure && relay->out) relay->out->addError(failure);
}

}  // namespace app
