/*
 * Sends events to the authentication bloc and compares the complete sequence of states it emits.
 * The requests go to the devserver, while the login records land in a fake database. Most events
 * emit Authenticating followed by an outcome; the session check and the logout emit a single
 * state. What an event leaves behind is read from the stored preferences, the fake's records, the
 * app configuration and the list of opened signed-out screens. Events within one test share the
 * bloc and the stored session, so their order matters.
 */
#include "app/blocs/authentication/authentication_bloc.h"

#include <gmock/gmock.h>

#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::Json;
using States = std::vector<AuthenticationState>;

class AuthenticationBlocTest : public testing::SignInFixture {
 protected:
  // GoogleTest builds a new fixture for each test, so no bloc state crosses from one test to the
  // next. As a member it is constructed before SetUp runs.
  AuthenticationBloc bloc{NetworkHelper()};
};

TEST_F(AuthenticationBlocTest, IsUserLoggedInTellsWhetherASessionIsStored) {
  auto& prefs = storage::LocalRepo::sharedPreferences();
  // The text is valid JSON, but userid is a number where the user record requires text, so the
  // session counts as absent.
  wait(prefs.set(storage::keys::kUserData, std::string("{\"userid\": 5}")));
  EXPECT_EQ(statesFor(bloc, IsUserLoggedIn{}, 1), (States{UserLoggedIn{false}})) << "a record that no longer reads";
  // Stores a genuine record directly through the repository, without a LoginUser event, so the
  // second answer depends on storage alone.
  wait(storage::LocalRepo().setUserData(wait(network.userLogin(Json{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"}}))));
  EXPECT_EQ(statesFor(bloc, IsUserLoggedIn{}, 1), (States{UserLoggedIn{true}}));
}

TEST_F(AuthenticationBlocTest, CheckExistingUserTellsNewFromExisting) {
  EXPECT_EQ(statesFor(bloc, CheckExistingUser{"asha@brightfen.test"}, 2), (States{Authenticating{}, UserExists{}}));
  EXPECT_EQ(statesFor(bloc, CheckExistingUser{"9999999999"}, 2), (States{Authenticating{}, NewUser{}}));
  // The message of the failed reply becomes the text of the failure state.
  server.faults().set("/api/get/check_user_exist", Fault{FaultKind::Envelope, 500, "Try later"});
  EXPECT_EQ(statesFor(bloc, CheckExistingUser{"x"}, 2), (States{Authenticating{}, AuthenticationFailed{"Try later"}}));
}

TEST_F(AuthenticationBlocTest, LoginUserStoresTheSessionAndWritesTheLoginRecord) {
  // Has to be set before the event, because the tester check is part of handling the sign-in. The
  // login below uses an e-mail and the e-mail list is empty, so the match can only come from the
  // phone number in the returned user.
  setTesterAccounts({.emails = {}, .phoneNumbers = {"9876543210"}});
  // Both fields carry outer spaces, and the sign-in has to succeed in spite of them.
  auto states = statesFor(bloc, LoginUser{"  asha@brightfen.test ", " asha-pass-1  "}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], AuthenticationState(Authenticating{}));
  // Checked first because std::get throws when the variant holds another state.
  ASSERT_TRUE(std::holds_alternative<AuthenticationSuccess>(states[1]));
  EXPECT_EQ(std::get<AuthenticationSuccess>(states[1]).user.userid, "101");
  EXPECT_EQ(stored(storage::keys::kAuthorization), "tok-asha-101");
  // The record must exist, since at() throws on a missing key. Its value is the desktop's device
  // id, the empty text.
  EXPECT_EQ(firebase->records.at("101"), "");
  EXPECT_TRUE(config().testMode) << "the tester's phone number is on the list";
}

TEST_F(AuthenticationBlocTest, RefusedSignInsFailAndStoreNothing) {
  struct Case {
    const char* name;
    AuthenticationEvent event;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"wrong password", LoginUser{"asha@brightfen.test", "wrong"}, "Invalid email or password"},
      {"blocked user", LoginUser{"blocked@brightfen.test", "blocked-pass"},
       "Your account has been blocked. Please contact the institute."},
      {"refused institute sign-in", TessivarLoginUser{"meera@lakeside.test", "wrong", "7"},
       " Invalid credentials for this institute"},
      {"create account", CreateAccount{}, "Some error occured"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The texts are compared exactly, including the leading space in the institute's message. The
    // cases share one bloc, so each starts from the state the previous failure left.
    EXPECT_EQ(statesFor(bloc, c.event, 2), (States{Authenticating{}, AuthenticationFailed{c.text}}));
  }
  // Checked once after the loop: a session or login record left by any of the cases would still be
  // there.
  EXPECT_EQ(stored(storage::keys::kUserData), std::nullopt);
  EXPECT_TRUE(firebase->records.empty());
}

TEST_F(AuthenticationBlocTest, RegistrationConflictsFailWithTheirTexts) {
  // The forced reply ignores the credentials, so "a" and "b" will do. Its body says "refused", but
  // the expected text is a different one, so it is chosen by the status: 102 stands for the phone
  // number and 101 for the e-mail.
  answerSignInsWith(102);
  EXPECT_EQ(statesFor(bloc, LoginUser{"a", "b"}, 2),
            (States{Authenticating{}, AuthenticationFailed{"Phone Number already registered"}}));
  answerSignInsWith(101);
  EXPECT_EQ(statesFor(bloc, TessivarLoginUser{"a", "b", "7"}, 2),
            (States{Authenticating{}, AuthenticationFailed{"Email already registered"}}));
  EXPECT_EQ(stored(storage::keys::kUserData), std::nullopt);
}

TEST_F(AuthenticationBlocTest, InstituteSignInPointsTheAppAtTheInstitute) {
  auto states = statesFor(bloc, TessivarLoginUser{"meera@lakeside.test", "meera-pass-7", "7"}, 2);
  ASSERT_EQ(states.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<AuthenticationSuccess>(states[1]));
  // The base address is rebuilt from the port of the running devserver, so the institute's
  // requests go to the same server.
  EXPECT_EQ(config().baseUrl, "http://localhost:" + std::to_string(server.port()) + "/api/");
  EXPECT_EQ(firebase->records.at("701"), "");
}

TEST_F(AuthenticationBlocTest, PasswordResetSteps) {
  EXPECT_EQ(statesFor(bloc, RequestOTPForPasswordReset{"asha@brightfen.test"}, 2), (States{Authenticating{}, OTPSent{}}));
  EXPECT_EQ(statesFor(bloc, VerifyOTPForPasswordReset{"asha@brightfen.test", "4321"}, 2),
            (States{Authenticating{}, OTPVerified{}}));
  // The connection drops without any reply, which is not a verdict on the code. The fault is tied
  // to the otpverify path, so the ChangePassword events below still get their answers.
  server.faults().set("/api/get/otpverify", Fault{FaultKind::Dropped});
  EXPECT_EQ(statesFor(bloc, VerifyOTPForPasswordReset{"asha@brightfen.test", "4321"}, 2),
            (States{Authenticating{}, InvalidOTP{}}))
      << "every failure of the check reads as a wrong code";
  EXPECT_EQ(statesFor(bloc, ChangePassword{"asha@brightfen.test", "new-pass-1", "4321"}, 2),
            (States{Authenticating{}, PasswordChanged{}}));
  // A wrong code at this last step gives AuthenticationFailed with a message, unlike the verify
  // step, which reports InvalidOTP.
  EXPECT_EQ(statesFor(bloc, ChangePassword{"asha@brightfen.test", "new-pass-1", "0000"}, 2),
            (States{Authenticating{}, AuthenticationFailed{"Invalid OTP"}}));
}

TEST_F(AuthenticationBlocTest, InstitutePasswordResetSteps) {
  // The institute id "7" goes in with each event and comes back in the sent and verified states,
  // so the next step can take it from there. InvalidOTP and PasswordChanged carry no id.
  EXPECT_EQ(statesFor(bloc, RequestOTPForTessivarPasswordReset{"meera@lakeside.test", "7"}, 2),
            (States{Authenticating{}, TessivarOTPSent{"7"}}));
  EXPECT_EQ(statesFor(bloc, VerifyTessivarPasswordResetOTP{"meera@lakeside.test", "4321", "7"}, 2),
            (States{Authenticating{}, TessivarOTPVerified{"7"}}));
  EXPECT_EQ(statesFor(bloc, VerifyTessivarPasswordResetOTP{"meera@lakeside.test", "0000", "7"}, 2),
            (States{Authenticating{}, InvalidOTP{}}));
  EXPECT_EQ(statesFor(bloc, ChangePasswordForTessivar{"meera@lakeside.test", "new-pass-7", "4321", "7"}, 2),
            (States{Authenticating{}, PasswordChanged{}}));
}

TEST_F(AuthenticationBlocTest, DisableAccountSucceedsOnlyWhenTheBodySaysSo) {
  signIn("tok-asha-101", "101");
  EXPECT_EQ(statesFor(bloc, DisableAccount{}, 2), (States{Authenticating{}, AccountDisabled{}}));
  // Replaces the first session with one the devserver does not know. The refusal text then reaches
  // the state.
  signIn("tok-unknown", "555");
  EXPECT_EQ(statesFor(bloc, DisableAccount{}, 2), (States{Authenticating{}, AuthenticationFailed{"Account not found"}}));
}

TEST_F(AuthenticationBlocTest, LogoutUserReportsSignedOutOnceTheSessionIsCleared) {
  // Signs in for real so that the logout has a stored session to clear. The states themselves are
  // not needed here.
  statesFor(bloc, LoginUser{"asha@brightfen.test", "asha-pass-1"}, 2);
  // Set by hand, so that the check below shows the logout switching it off.
  config().guestMode = true;
  EXPECT_EQ(statesFor(bloc, LogoutUser{}, 1), (States{UserLoggedOut{}}));
  // By the time the state arrives the session is gone and the signed-out screen is open.
  ASSERT_EQ(signedOut.size(), 1u);
  // A logout the user asks for leads to the welcome screen, whereas one forced by another device
  // leads to the opening screen.
  EXPECT_EQ(signedOut[0].screen, SignedOutScreen::welcome);
  EXPECT_FALSE(config().guestMode);
  EXPECT_EQ(stored(storage::keys::kUserData), std::nullopt);
}

}  // namespace
}  // namespace app
