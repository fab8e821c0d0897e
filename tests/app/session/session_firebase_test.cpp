/*
 * Exercises the app's session together with its Firebase sign-in against a local server. The
 * fixture points the settings at that server and installs the session services, the Firebase
 * adapter and two hooks that record sign-outs and log lines. A test then stores a session, either
 * directly or by verifying an OTP, and reads back the uid of each Firebase app, the login record
 * and what the hooks collected. The work is asynchronous, so results are checked only after wait
 * or loop.runUntil has let the loop run.
 */
#include "app/firebase/session_firebase.h"

#include <gmock/gmock.h>

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/config/default_config.h"
#include "app/firebase/firebase_helper.h"
#include "app/helpers/logging.h"
#include "app/storage/local_repo_services.h"
#include "platform/firebase/auth/firebase_auth.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using platform::firebase::FirebaseApp;
using platform::firebase::FirebaseAuth;

// One call of the signed-out navigator. The calls are kept in order, so a test can check how many
// there were as well as where they led.
struct SignedOut {
  SignedOutScreen screen;
  std::optional<std::string> message;
};

// The desktop: the app's session rules over the real Firebase clients, against the devserver's
// identity service and realtime database, with the sample edition's settings.
class SessionFirebaseTest : public testing::ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    // Apps are looked up by name through static calls, so any left by an earlier test go before
    // the new addresses are installed.
    FirebaseApp::resetForTesting();
    auto settings = EditionSettings::current();
    settings.firebaseAuthUrl = server.rootUrl() + "identity/";
    settings.firebaseUrl = server.rootUrl() + "rtdb/";
    EditionSettings::install(settings);
    // The configuration has its own field for the database address, apart from the settings, so
    // both get the same value.
    config().firebaseUrl = settings.firebaseUrl;
    SessionRules::installSessionServices();
    installSessionFirebase(firebase);
    setSignedOutNavigator([this](engine::BuildContext*, SignedOutScreen screen, std::optional<std::string> message) {
      signedOut.push_back({screen, std::move(message)});
    });
    setLogSink([this](const std::string& line) { logs.push_back(line); });
  }

  // The login watch stops while the navigator and the adapter are still installed. The navigator
  // and the log sink captured this, so both must be replaced before the fixture is destroyed. The
  // tester accounts are emptied so that lists taken up during a sign-in do not reach the next
  // test.
  void TearDown() override {
    SessionRules::stopUserLoginWatch();
    setSignedOutNavigator({});
    installSessionFirebase(nullptr);
    setTesterAccounts({});
    storage::installLocalRepoServices({});
    setLogSink({});
    ApiFixture::TearDown();
    FirebaseApp::resetForTesting();
  }

  // Drives the OTP bloc until it has emitted two states and requires the second to be ValidOtp. A
  // failed ASSERT here returns from this helper only, so the calling test goes on to its next
  // line.
  void signInByOtp(const std::string& phone) {
    OtpAuthenticationBloc bloc{NetworkHelper()};
    std::vector<OtpAuthenticationState> states;
    auto subscription = bloc.stream().listen([&](const OtpAuthenticationState& state) { states.push_back(state); });
    bloc.add(VerifyOtp{phone, "4321", true});
    ASSERT_TRUE(loop.runUntil([&] { return states.size() >= 2; }));
    ASSERT_TRUE(std::holds_alternative<ValidOtp>(states[1])) << ::testing::PrintToString(logs);
  }

  static std::optional<std::string> uidOf(const std::string& appName) {
    const auto& user = FirebaseAuth::instanceFor(FirebaseApp::app(appName)).currentUser();
    return user ? std::optional<std::string>(user->uid) : std::nullopt;
  }

  // Compares by substring, so a short prefix such as "bf1." catches every token that begins with
  // it. An empty secret would be found in every line and fail the check.
  void expectNoSecretLogged(const std::vector<std::string>& secrets) {
    for (const auto& line : logs)
      for (const auto& secret : secrets) EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(secret)));
  }

  std::shared_ptr<RealtimeSessionFirebase> firebase = std::make_shared<RealtimeSessionFirebase>();
  std::vector<SignedOut> signedOut;
  std::vector<std::string> logs;
};

TEST_F(SessionFirebaseTest, CustomTokenSignInIsTheStoredSessionsAccount) {
  struct Case {
    const char* name;
    std::optional<std::string> sessionToken;
    // The account both Firebase apps should hold afterwards; nullopt means that nobody is signed
    // in.
    std::optional<std::string> uid;
  };
  const std::vector<Case> cases = {
      {"a sample student", "tok-asha-101", "101"},
      {"an account still to be signed up", "tok-new-9555555555", "59555555555"},
      {"an institute's member", "tok-lakeside-701", "701"},
      {"an unknown session", "tok-unknown", std::nullopt},
      {"no session", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts signed out and with no stored authorization. Otherwise the uid 701 from
    // the institute case could still be there when the unknown session is checked, where none is
    // expected.
    wait(SessionRules::firebaseLogout());
    wait(storage::LocalRepo::sharedPreferences().remove(storage::keys::kAuthorization));
    // The user id given here is "any" in every case, so an expected uid such as 101 has to come
    // from the token. With no token the authorization stays removed.
    if (c.sessionToken) signIn(*c.sessionToken, "any");
    wait(SessionRules::firebaseLogin());  // never fails: a refusal is only logged
    EXPECT_EQ(uidOf(RealtimeSessionFirebase::kDefaultAppName), c.uid);
    EXPECT_EQ(uidOf(config().alias), c.uid) << "the edition's app carries the same sign-in";
  }
  // The realtime features' handles may now write the student's own record.
  signIn("tok-asha-101", "101");
  // The last case ended with nobody signed in, so account 101 signs in again before its record is
  // written.
  wait(SessionRules::firebaseLogin());
  wait(FirebaseHelper::setUserLoginData(FirebaseHelper().staticReference(), "101", "desktop-A"));
  EXPECT_EQ(FirebaseHelper::userLoginText(wait(FirebaseHelper::userLoginRecord(FirebaseHelper().staticReference(), "101").get())),
            "desktop-A");
  expectNoSecretLogged({"tok-asha-101", "tok-lakeside-701", "bf1."});
}

TEST_F(SessionFirebaseTest, ASignInOnAPhoneSignsTheDesktopOutAndKeepsThePhone) {
  signInByOtp("9876543210");
  const auto aRecord = FirebaseHelper::userLoginRecord(FirebaseHelper().staticReference(), "101");
  EXPECT_EQ(FirebaseHelper::userLoginText(wait(aRecord.get())), "") << "the desktop's device id, written at sign-in";
  // Called while the record still holds the desktop's own value, so the phone's write below
  // arrives as a change made by another device.
  wait(SessionRules::manageUserLogin(nullptr));

  // A phone: its own apps, connections and device id, signed in to the same account.
  auto phone = std::make_shared<RealtimeSessionFirebase>(
      RealtimeSessionFirebase::Apps{.defaultApp = "phone", .editionApp = "phone-edition"});
  std::vector<std::optional<std::string>> seenByPhone;
  // Listening starts before the write, so the phone may first receive the older value. That is why
  // the check further down looks at the last value seen and not at the number of values.
  auto watchPhone = phone->loginRecord("101").listen([&](const std::optional<std::string>& value) { seenByPhone.push_back(value); });
  wait(phone->setLoginRecord("101", "phone"));

  // The loop must have delivered the call first, because signedOut[0] on an empty vector would be
  // undefined behaviour.
  ASSERT_TRUE(loop.runUntil([&] { return !signedOut.empty(); }));
  EXPECT_EQ(signedOut[0].screen, SignedOutScreen::opening);
  EXPECT_EQ(signedOut[0].message, "Your account has been logged into another device");
  EXPECT_EQ(wait(storage::LocalRepo().getUserData()), std::nullopt);
  EXPECT_TRUE(loop.runUntil([&] { return !uidOf(RealtimeSessionFirebase::kDefaultAppName) && !uidOf(config().alias); }))
      << "the desktop's Firebase sign-in ends with its session";

  ASSERT_TRUE(loop.runUntil([&] { return !seenByPhone.empty() && seenByPhone.back() == "phone"; }))
      << "the phone sees its own record, which leaves its session alone";
  EXPECT_EQ(uidOf("phone"), "101");
  // Checked last, after the loop has run through the later waits, so a repeated navigation would
  // show up here.
  EXPECT_EQ(signedOut.size(), 1u);
  expectNoSecretLogged({"tok-asha-101", "bf1."});
}

TEST_F(SessionFirebaseTest, TesterAccountsFromTheSettingsPutTheSessionInReviewMode) {
  signInByOtp("9876543210");
  EXPECT_FALSE(DefaultConfig::inReviewMode()) << "not on the settings' lists";
  // The first account has to be gone before the second sign-in, so that the uid 104 below cannot
  // be confused with a leftover user.
  wait(SessionRules::logOut(nullptr));
  EXPECT_FALSE(wait(firebase->hasSignedInUser()));

  signInByOtp("9000000104");  // on the settings' phone list; the e-mail is not on its list
  // A match on one list is enough: the phone number is listed and the e-mail is not.
  EXPECT_TRUE(DefaultConfig::inReviewMode());
  EXPECT_EQ(uidOf(RealtimeSessionFirebase::kDefaultAppName), "104") << "the next session signs in afresh";
}

}  // namespace
}  // namespace app
