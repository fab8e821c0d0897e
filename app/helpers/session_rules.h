#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/api/review_credentials.h"
#include "app/models/auth/sign_in_data.h"
#include "app/models/auth/tessivar_data.h"
#include "engine/core/future.h"
#include "engine/core/lifetime.h"
#include "engine/core/stream.h"

namespace engine {
class BuildContext;
}

namespace app {

// What the session rules need of the Firebase services: the default app's custom-token sign-in
// and the login records under userLogins/{userId}. Installed at start by whoever owns the
// Firebase clients; until then the sign-in is skipped, the record is not written and nobody
// watches it.
class SessionFirebase {
 public:
  virtual ~SessionFirebase() = default;

  // Initialises the default app with the edition's options when needed.
  virtual engine::Future<bool> hasSignedInUser() = 0;
  virtual engine::Future<void> signInWithCustomToken(std::string token) = 0;
  virtual engine::Future<void> signOut() = 0;
  // Completes when the database has acknowledged the write.
  virtual engine::Future<void> setLoginRecord(std::string userId, std::string value) = 0;
  // The record's value in the database at the current firebaseUrl: its text form, none when
  // absent. The first value arrives at once.
  virtual engine::Stream<std::optional<std::string>> loginRecord(std::string userId) = 0;
};

void installSessionFirebase(std::shared_ptr<SessionFirebase> firebase);

// The screens a session ends on: the edition's welcome screen after a logout, the opening
// screen (with a message) when the account was signed in elsewhere. The root view installs the
// navigator that replaces the route stack with them.
enum class SignedOutScreen { welcome, opening };
using SignedOutNavigator =
    std::function<void(engine::BuildContext* context, SignedOutScreen screen, std::optional<std::string> message)>;
void setSignedOutNavigator(SignedOutNavigator navigator);

// The edition's tester accounts: their sessions run in review mode.
struct TesterAccounts {
  std::vector<std::string> emails;
  std::vector<std::string> phoneNumbers;
};
void setTesterAccounts(TesterAccounts accounts);

// The rules around a signed-in session: tester, guest and review users, the custom-token
// sign-in, the login record and the one-device rule, logout and the institute set-up.
class SessionRules {
 public:
  SessionRules() = delete;

  // Installs the store's services (decrypt, profile fetch, the checks after a user update), the
  // review account as the source of the review credentials and the edition settings' tester
  // accounts. Called once at start, after the settings are installed.
  static void installSessionServices();

  // E-mail exactly, or phone number, on the tester lists.
  static bool isTester(const models::SignInData& user);
  // Sets testMode for a stored tester; never clears it.
  static engine::Future<void> checkForTestUser();
  // Sets guestMode when the stored guest flag is true; never clears it.
  static engine::Future<void> checkForGuestUser();

  // The review account's header values, signing it in once per run when they are missing.
  // Fails with CustomException("Some error occured") when that sign-in fails.
  static engine::Future<ReviewCredentials> getReviewCreds();

  // The custom-token sign-in, unless a user is signed in already. Failures are only logged.
  static engine::Future<void> firebaseLogin();
  static engine::Future<void> firebaseLogout();

  // The login record of `user`: this device's id, the empty text on the desktop, which the
  // one-device rule of every platform ignores (a desktop sign-in signs no phone out).
  static engine::Future<void> setUserLoginData(models::SignInData user);

  // The one-device rule: watches the stored user's login record and, when another device has
  // written its id (or the record is gone), clears the session and opens the opening screen
  // with "Your account has been logged into another device". One watch at a time: a new one, a
  // logout or stopUserLoginWatch ends the previous one. Started under a lifetime (the home
  // shell's), the watch belongs to it: stopUserLoginWatchOf that lifetime ends it, and a watch
  // whose owner is gone before it began never starts.
  static engine::Future<void> manageUserLogin(engine::BuildContext* context);
  static void stopUserLoginWatch();
  static void stopUserLoginWatchOf(const engine::Lifetime& owner);

  // Clears the store (downloads too unless the configuration keeps them) and waits for it,
  // signs out of Firebase, leaves guest mode and then opens the welcome screen.
  static engine::Future<void> logOut(engine::BuildContext* context);

  // Stores the institute and points the API and database addresses at it. Only https
  // addresses (and the loopback sample back-end) are taken; others leave the addresses alone.
  static engine::Future<void> setupTessivarApp(models::TessivarData institute);

  // Whether an address from a reply may become a service address.
  static bool isAcceptedServiceAddress(const std::string& address);
};

}  // namespace app
