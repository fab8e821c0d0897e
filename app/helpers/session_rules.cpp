/*
 * Decides what happens to a signed-in session from start-up to logout. The installed Firebase
 * services, navigator, tester lists and login watch live in function-local statics, while the
 * modes, review credentials and service addresses are written to the shared FlavorConfig.
 * Installation has to come first: without Firebase services the sign-in, record and watch steps
 * return quietly, and without a navigator no screen opens. A changed login record leads from the
 * watch to a forced logout, which, like an ordinary one, stops the watch, clears the store and
 * then navigates.
 */
#include "app/helpers/session_rules.h"

#include <algorithm>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_services.h"
#include "app/storage/utility.h"

namespace app {

namespace {

using engine::Future;
using models::Json;

std::shared_ptr<SessionFirebase>& firebase() {
  static std::shared_ptr<SessionFirebase> installed;
  return installed;
}

SignedOutNavigator& navigator() {
  static SignedOutNavigator installed;
  return installed;
}

TesterAccounts& testers() {
  static TesterAccounts accounts;
  return accounts;
}

// The one watch of the one-device rule, and the home shell it belongs to.
struct LoginWatch {
  // Assigning a new subscription replaces the one held before, which keeps the app to a single
  // watch.
  engine::StreamSubscription subscription;
  engine::Guard owner;
};

LoginWatch& loginWatch() {
  static LoginWatch watch;
  return watch;
}

// Compares the ownership of the two pointers, not the objects, so it also works once the owner has
// expired. Two empty pointers count as the same owner, so callers must first check that an owner
// was recorded.
bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

void openSignedOutScreen(engine::BuildContext* context, SignedOutScreen screen, std::optional<std::string> message) {
  if (navigator()) navigator()(context, screen, std::move(message));
}

// Paths can then be appended directly: "host/v1" becomes "host/v1/", and a text already ending in
// a slash is unchanged.
std::string withTrailingSlash(std::string address) {
  if (address.empty() || address.back() != '/') address += '/';
  return address;
}

// The length test comes first because std::equal reads as many characters of the text as the
// prefix has. The casts matter too: std::tolower is undefined for negative char values.
bool startsWithNoCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Signed in elsewhere: the session goes and the opening screen says why.
Future<void> forcedLogout(engine::BuildContext* context, bool clearDownloads) {
  // The watch stops before the first wait, so that another record value arriving while the store
  // is being cleared does not start a second logout.
  SessionRules::stopUserLoginWatch();
  co_await storage::LocalRepo().clearData(clearDownloads);
  // Not awaited: the session is already gone locally, and a slow or failed sign-out must not hold
  // back the opening screen.
  SessionRules::firebaseLogout().ignore();
  openSignedOutScreen(context, SignedOutScreen::opening, "Your account has been logged into another device");
}

}  // namespace

void installSessionFirebase(std::shared_ptr<SessionFirebase> installed) { firebase() = std::move(installed); }
void setSignedOutNavigator(SignedOutNavigator installed) { navigator() = std::move(installed); }
void setTesterAccounts(TesterAccounts accounts) { testers() = std::move(accounts); }

void SessionRules::installSessionServices() {
  // The store receives these as callbacks, so it can decrypt, fetch a profile and refresh the
  // guest and tester modes without calling this class by name.
  storage::installLocalRepoServices({
      .decrypt = [](const std::string& cipherText) { return Security::decrypt(cipherText); },
      .fetchUserProfile = [](std::string userId) { return NetworkHelper().getUserProfile(Json{{"userid", userId}}); },
      .afterUserDataUpdate = []() -> Future<void> {
        co_await checkForGuestUser();
        co_await checkForTestUser();
      },
  });
  setReviewCredentialsSource([] { return getReviewCreds(); });
  // Without installed settings the tester lists stay as they were, and no user matches an empty
  // list.
  if (EditionSettings::isInstalled()) {
    const auto& settings = EditionSettings::current();
    setTesterAccounts({.emails = settings.testerEmails, .phoneNumbers = settings.testerPhoneNumbers});
  }
}

// One match on either list is enough. Whole strings are compared, so a different capital in the
// e-mail or another way of writing the phone number means no match.
bool SessionRules::isTester(const models::SignInData& user) {
  const auto& lists = testers();
  return std::find(lists.emails.begin(), lists.emails.end(), user.email) != lists.emails.end() ||
         std::find(lists.phoneNumbers.begin(), lists.phoneNumbers.end(), user.phone) != lists.phoneNumbers.end();
}

Future<void> SessionRules::checkForTestUser() {
  auto user = co_await storage::LocalRepo().getUserData();
  if (user && isTester(*user)) FlavorConfig::instance().testMode = true;
  // Logs the mode, not the result of this check: it stays true if an earlier user had set it.
  dLog(std::string("Checking for test user =>  ") + (FlavorConfig::instance().testMode ? "true" : "false"));
}

Future<void> SessionRules::checkForGuestUser() {
  auto guest = co_await storage::LocalRepo().isGuestUser();
  dLog(std::string("Checking for guest user =>  ") + (guest ? (*guest ? "true" : "false") : "null"));
  // A flag that was not stored counts as not a guest, though the log line above tells "null" from
  // "false".
  if (guest.value_or(false)) FlavorConfig::instance().guestMode = true;
}

Future<ReviewCredentials> SessionRules::getReviewCreds() {
  auto& config = FlavorConfig::instance();
  // Both values are needed for the headers, so one missing value is enough to sign in again. A
  // success stores both in the configuration, and later calls skip the request.
  if (UIHelper::isStringNOE(config.reviewAuthToken) || UIHelper::isStringNOE(config.reviewAuthId)) {
    bool signedIn = false;
    try {
      const std::string messagingToken = co_await storage::LocalRepo().getFirebaseToken();
      const auto& account = EditionSettings::current().reviewAccount;
      // Built before the co_await: g++ 12 cannot keep an initializer list's literals across one.
      Json body = Json::object();
      body["email"] = account.email;
      body["password"] = account.password;
      body["devicetoken"] = messagingToken;
      body["mydeviceid"] = storage::Utility().getDeviceId();
      auto review = co_await NetworkHelper().reviewUserLogin(std::move(body));
      config.reviewAuthId = review.userid;
      config.reviewAuthToken = review.token;
      signedIn = true;
    } catch (const std::exception& e) {
      dLog(std::string("getReviewCreds - ") + e.what());
    }
    // Thrown outside the try block so that its own handler does not swallow it. Whatever went
    // wrong, callers see this one error and the cause stays in the log.
    if (!signedIn) throw CustomException("Some error occured");
  }
  co_return ReviewCredentials{config.reviewAuthToken.value_or(""), config.reviewAuthId.value_or("")};
}

Future<void> SessionRules::firebaseLogin() {
  // The local shared pointer keeps the services alive across the waits below, even if others are
  // installed meanwhile.
  auto services = firebase();
  if (!services) co_return;
  try {
    if (co_await services->hasSignedInUser()) co_return;
    const std::string token = co_await NetworkHelper().getFirebaseAuthToken();
    co_await services->signInWithCustomToken(token);
  } catch (const std::exception& e) {
    dLog(std::string("firebaseLogin - ") + e.what());
  }
}

// Unlike the sign-in, this catches nothing: a failure reaches the returned future, and the logout
// paths here choose to ignore it.
Future<void> SessionRules::firebaseLogout() {
  auto services = firebase();
  if (!services) co_return;
  co_await services->signOut();
}

// Takes the user by value because a coroutine may resume after the caller's object is gone.
Future<void> SessionRules::setUserLoginData(models::SignInData user) {
  auto services = firebase();
  if (!services) co_return;
  co_await services->setLoginRecord(user.userid, storage::Utility().getDeviceId());
}

Future<void> SessionRules::manageUserLogin(engine::BuildContext* context) {
  // Taken before the first suspension: the caller's lifetime, when it runs this under one.
  const engine::Guard owner = engine::ambientGuard();
  auto user = co_await storage::LocalRepo().getUserData();
  if (!user) co_return;
  auto services = firebase();
  if (!services) co_return;
  // Read before listening starts, together with the device id, so the record callback can decide
  // and act without waiting.
  const bool clearDownloads = co_await storage::LocalRepo::removesDownloadsOnLogout();
  const std::string own = storage::Utility().getDeviceId();
  loginWatch().owner = owner;
  loginWatch().subscription = services->loginRecord(user->userid).listen(
      [context, clearDownloads, own](const std::optional<std::string>& value) {
        const std::string text = value.value_or("null");
        // The user's own sign-in writes this device's id, so that value must not end the session.
        // With own id "A17", a record of "A17" or an empty one is ignored, while "B42" forces a
        // logout.
        if (UIHelper::isStringNOE(text) || text == own) return;
        // The listener is an ordinary function and cannot await, so the logout runs on by itself
        // with its own copies of the arguments.
        forcedLogout(context, clearDownloads).detach();
      },
      [](std::exception_ptr error) {
        // An exception_ptr gives no access to its message; rethrowing it is the way to read the
        // text for the log.
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          dLog(std::string("manageUserLogin - ") + e.what());
        }
      });
}

void SessionRules::stopUserLoginWatch() {
  loginWatch().subscription.cancel();
  loginWatch().owner = {};
}

void SessionRules::stopUserLoginWatchOf(const engine::Lifetime& owner) {
  const LoginWatch& watch = loginWatch();
  // The owner test keeps a closing shell from ending a watch that a newer shell has started since.
  // A watch begun outside a lifetime has no owner and is left running.
  if (watch.owner.set && sameOwner(watch.owner.token, owner.token())) stopUserLoginWatch();
}

Future<void> SessionRules::logOut(engine::BuildContext* context) {
  const bool clearDownloads = co_await storage::LocalRepo::removesDownloadsOnLogout();
  stopUserLoginWatch();
  // The next screen reads the store: it opens only once the session is gone.
  co_await storage::LocalRepo().clearData(clearDownloads);
  firebaseLogout().ignore();
  // Reset before navigating, so the welcome screen does not start in the guest mode of the session
  // just ended.
  FlavorConfig::instance().guestMode = false;
  openSignedOutScreen(context, SignedOutScreen::welcome, std::nullopt);
}

bool SessionRules::isAcceptedServiceAddress(const std::string& address) {
  // The scheme alone is 8 characters long, so something must follow it. Capitals in the scheme
  // make no difference.
  if (startsWithNoCase(address, "https://")) return address.size() > 8;
  // The sample back-end runs on this machine without TLS.
  for (std::string_view loopback : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                                    "http://[::1]:", "http://[::1]/"})
    if (startsWithNoCase(address, loopback)) return true;
  return false;
}

Future<void> SessionRules::setupTessivarApp(models::TessivarData institute) {
  co_await storage::LocalRepo().setTessivarAppData(institute);
  // The API address arrives encrypted, whereas the database address below is used as received. The
  // two are judged separately: refusing one does not stop the other from being applied.
  const std::string apiUrl = Security::decrypt(institute.apiUrl.value_or(""));
  auto& config = FlavorConfig::instance();
  if (institute.firebaseDetails && !UIHelper::isStringNOE(institute.firebaseDetails->databaseURL)) {
    const std::string& database = *institute.firebaseDetails->databaseURL;
    if (isAcceptedServiceAddress(database))
      config.firebaseUrl = withTrailingSlash(database);
    else
      dLog("setupTessivarApp - refused database address " + database);
  }
  if (!apiUrl.empty()) {
    if (isAcceptedServiceAddress(apiUrl)) {
      const std::string base = withTrailingSlash(apiUrl);
      // All three take the same base, so requests that use the alias or the alternate also go to
      // the institute's server. An empty or refused address leaves all three untouched.
      config.baseUrl = base;
      config.baseUrlAlias = base;
      config.alternateBaseUrl = base;
    } else {
      dLog("setupTessivarApp - refused API address " + apiUrl);
    }
  }
}

}  // namespace app
