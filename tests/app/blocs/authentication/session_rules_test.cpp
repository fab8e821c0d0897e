/*
 * Checks the rules that start, guard and end a stored session. A sign-in by OTP stores the user
 * and writes a login record to the fake database; manageUserLogin then watches that record and
 * signs the user out when it names another device. Record changes arrive through the loop, so the
 * tests let it run before they look at the list of signed-out screens. Further tests cover the
 * tester and guest modes, what a logout erases, which institute addresses are accepted, and the
 * custom-token sign-in.
 */
#include "app/helpers/session_rules.h"

#include <gmock/gmock.h>

#include "app/api/security.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "devserver/rtdb/tokens.h"
#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using testing::Json;

class SessionRulesTest : public testing::SignInFixture {
 protected:
  // Desktop A signs in by OTP as the existing sample student.
  void signInByOtp() {
    // The bloc is gone when the helper returns. What remains is the stored session and the login
    // record, which the tests build on.
    OtpAuthenticationBloc otp{NetworkHelper()};
    auto states = statesFor(otp, VerifyOtp{"9876543210", "4321", true}, 2);
    ASSERT_EQ(states.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<ValidOtp>(states[1]));
  }

  models::TessivarData institute(std::string apiUrl, std::optional<std::string> databaseURL) {
    models::TessivarData data;
    data.name = "Lakeside";
    // An empty address stays empty instead of being enciphered, so a case can present an institute
    // that has no API address.
    data.apiUrl = apiUrl.empty() ? "" : enciphered(apiUrl);
    // An absent database address and an empty one are different inputs; the table below covers
    // both.
    data.firebaseDetails = models::FirebaseDetails{std::move(databaseURL)};
    return data;
  }

  static std::string enciphered(const std::string& plain) {
    // Joins the ciphertext and the edition's cipher IV with a colon. The API address is passed in
    // this form, while the database address is passed as plain text.
    return Security::encrypt(plain) + ":" + EditionSettings::current().cipherIv;
  }
};

TEST_F(SessionRulesTest, TesterAndGuestChecksOnlyEverTurnTheModesOn) {
  setTesterAccounts({.emails = {"Tester@Brightfen.test"}, .phoneNumbers = {"9876543210"}});
  wait(SessionRules::checkForTestUser());
  EXPECT_FALSE(config().testMode) << "nobody is stored";
  signInByOtp();  // phone on the list, e-mail not
  // The sign-in applied the tester rule itself; checkForTestUser was not called again.
  EXPECT_TRUE(config().testMode);

  models::SignInData other;
  other.email = "tester@brightfen.test";
  EXPECT_FALSE(SessionRules::isTester(other)) << "e-mails compare exactly";

  EXPECT_FALSE(config().guestMode);
  // Marks the guest in storage. The flag in the configuration is separate and follows when
  // checkForGuestUser reads the stored one.
  wait(storage::LocalRepo().enableGuestMode());
  wait(SessionRules::checkForGuestUser());
  EXPECT_TRUE(config().guestMode);
}

TEST_F(SessionRulesTest, LogoutLeavesOnlyTheHistoryAndKeepsTestMode) {
  signInByOtp();
  storage::LocalRepo repo;
  models::PushNotification note;
  note.notificationId = "n1";
  note.body = "Class at 5";
  wait(repo.addNotification(note));
  wait(repo.enableGuestMode());
  repo.setFirebaseToken("messaging-token");
  repo.setDownloadedVideos("[]");
  config().guestMode = true;
  config().testMode = true;

  // The fixture's navigator ignores the build context, so null is enough here and in the other
  // calls.
  wait(SessionRules::logOut(nullptr));
  ASSERT_EQ(signedOut.size(), 1u);
  EXPECT_EQ(signedOut[0].screen, SignedOutScreen::welcome);
  EXPECT_FALSE(config().guestMode);
  EXPECT_TRUE(config().testMode);
  EXPECT_EQ(firebase->signOuts, 1);
  for (const char* key : {storage::keys::kAuthorization, storage::keys::kUserId, storage::keys::kUserData,
                          storage::keys::kDownloadVideoList})
    EXPECT_EQ(stored(key), std::nullopt) << key;
  // An absent value shows that the stored flag was removed and not merely set to false.
  EXPECT_EQ(wait(repo.isGuestUser()), std::nullopt);
  EXPECT_EQ(wait(repo.getFirebaseToken()), "");
  EXPECT_EQ(wait(repo.getNotifications()).size(), 1u);
  // The id of the last user outlives the session, although the current user id is erased above.
  EXPECT_EQ(wait(repo.getLastLoginUserId()), "101");
}

// The desktop's device id is the empty text: its sign-ins never sign a phone out, and the
// rule ignores the record they write.
TEST_F(SessionRulesTest, ASignInOnAPhoneSignsTheDesktopOutAndAnotherDesktopDoesNot) {
  signInByOtp();
  ASSERT_TRUE(firebase->records.contains("101"));
  EXPECT_EQ(firebase->records["101"], "") << "this platform's device id";
  // The watch first receives the record as it stands, here the empty text.
  wait(SessionRules::manageUserLogin(nullptr));
  // Lets the watched value arrive. Without this the check below would pass before the rule had
  // seen anything.
  loop.runUntilIdle();
  EXPECT_TRUE(signedOut.empty()) << "its own record leaves the session alone";

  // Another desktop signs in to the same account.
  wait(SessionRules::setUserLoginData(*wait(storage::LocalRepo().getUserData())));
  loop.runUntilIdle();
  EXPECT_TRUE(signedOut.empty());

  // A phone signs in with its own id.
  wait(firebase->setLoginRecord("101", "phone-7f3a"));
  // Asserted because the next lines index signedOut[0].
  ASSERT_TRUE(loop.runUntil([&] { return !signedOut.empty(); }));
  EXPECT_EQ(signedOut[0].screen, SignedOutScreen::opening);
  EXPECT_EQ(signedOut[0].message, "Your account has been logged into another device");
  EXPECT_EQ(stored(storage::keys::kUserData), std::nullopt);

  // The watch ended with the session.
  wait(firebase->setLoginRecord("101", "phone-9c1d"));
  // If the watch were still active, the second phone id would add another entry to signedOut.
  loop.runUntilIdle();
  EXPECT_EQ(signedOut.size(), 1u);
}

TEST_F(SessionRulesTest, AnUnreadableStoredConfigurationKeepsTheDownloadsAtLogout) {
  signInByOtp();
  storage::LocalRepo repo;
  repo.setDownloadedVideos("[]");
  // The broken text makes the stored configuration unreadable. In the logout test above the same
  // "[]" list is erased; here it stays, while the user record goes in both.
  wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kConfiguration, std::string("{not json")));
  wait(SessionRules::logOut(nullptr));
  EXPECT_EQ(stored(storage::keys::kUserData), std::nullopt);
  EXPECT_EQ(stored(storage::keys::kDownloadVideoList), "[]");
}

TEST_F(SessionRulesTest, BlankRecordsLeaveTheSessionAloneAndAnAbsentOneEndsIt) {
  signInByOtp();
  // Written straight into the map, which notifies no watcher. The value is seen because the next
  // manageUserLogin opens a new stream that starts with it.
  firebase->records["101"] = "   ";
  wait(SessionRules::manageUserLogin(nullptr));
  loop.runUntilIdle();
  EXPECT_TRUE(signedOut.empty());
  // With the entry gone, the new stream starts with an absent value, which ends the session where
  // blank text did not.
  firebase->records.erase("101");
  wait(SessionRules::manageUserLogin(nullptr));
  ASSERT_TRUE(loop.runUntil([&] { return !signedOut.empty(); }));
}

TEST_F(SessionRulesTest, InstituteSetUpTakesOnlySafeAddresses) {
  const std::string ownBase = config().baseUrl;
  const std::string ownDatabase = config().firebaseUrl;
  struct Case {
    const char* name;
    std::string api;
    std::optional<std::string> database;
    std::string base;
    std::string firebaseUrl;
  };
  const std::vector<Case> cases = {
      {"https with and without a slash", "https://api.lakeside.test/", "https://lakeside-rtdb.test",
       "https://api.lakeside.test/", "https://lakeside-rtdb.test/"},
      {"plain http is refused", "http://api.evil.test/", "http://rtdb.evil.test/", ownBase, ownDatabase},
      {"empty addresses change nothing", "", "", ownBase, ownDatabase},
      {"no database address", "https://api.lakeside.test", std::nullopt, "https://api.lakeside.test/", ownDatabase},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both addresses are put back before each case; otherwise a refused address would be compared
    // with what the previous case had set.
    config().baseUrl = ownBase;
    config().firebaseUrl = ownDatabase;
    wait(SessionRules::setupTessivarApp(institute(c.api, c.database)));
    EXPECT_EQ(config().baseUrl, c.base);
    EXPECT_EQ(config().firebaseUrl, c.firebaseUrl);
  }
  EXPECT_TRUE(stored(storage::keys::kTessivarData).has_value());
}

TEST_F(SessionRulesTest, CustomTokenSignInOnlyWithoutAUser) {
  signIn("tok-asha-101", "101");
  wait(SessionRules::firebaseLogin());
  // Loads the identity settings from the devserver's own data, so the token is checked against
  // what the devserver uses.
  const auto identity = devserver::rtdb::IdentitySettings::load(devserver::DataStore(devserver::DevServerOptions::defaultDataDir()));
  const auto claims = devserver::rtdb::verifyToken(devserver::rtdb::TokenKind::Custom, firebase->customToken, identity);
  ASSERT_TRUE(claims) << ::testing::PrintToString(logs);
  EXPECT_EQ(claims->uid, "101");
  // A non-empty token makes the fake report a signed-in user, so the second call must leave this
  // text untouched.
  firebase->customToken = "earlier";
  wait(SessionRules::firebaseLogin());
  EXPECT_EQ(firebase->customToken, "earlier");
}

}  // namespace
}  // namespace app
