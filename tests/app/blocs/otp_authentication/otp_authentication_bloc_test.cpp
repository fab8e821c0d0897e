/*
 * Drives the OTP bloc through requesting, verifying and resending a code, signing up a new user
 * and confirming a profile change. statesFor adds one event and collects the given number of
 * states, in most steps OtpAuthLoading and then one outcome. Verification also writes to local
 * storage, which the tests read back to tell a complete user from an incomplete one. Failures come
 * from two sides: server.faults() alters the dev server's answer for a path, while
 * answerSignInsWith scripts the sign-in replies until the transport is reset.
 */
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"

#include <gmock/gmock.h>

#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::Json;
using States = std::vector<OtpAuthenticationState>;

class OtpAuthenticationBlocTest : public testing::SignInFixture {
 protected:
  // Uses a NetworkHelper of its own. The transport override for sign-ins is set on the class and
  // not on an object, so it reaches this instance too.
  OtpAuthenticationBloc bloc{NetworkHelper()};
};

TEST_F(OtpAuthenticationBlocTest, RequestOtpSendsTheCode) {
  EXPECT_EQ(statesFor(bloc, RequestOtp{"9876543210"}, 2), (States{OtpAuthLoading{}, OtpSent{}}));
  // A blocked account is refused at the request step already, with the server's text and no
  // OtpSent. Verification gives the same text, as WrongCodesAndFailures checks.
  EXPECT_EQ(statesFor(bloc, RequestOtp{"9000000003"}, 2),
            (States{OtpAuthLoading{}, OtpAuthenticationError{"Your account has been blocked. Please contact the institute."}}));
  EXPECT_EQ(statesFor(bloc, RequestOtpForTessivar{"9811111701", "7"}, 2), (States{OtpAuthLoading{}, OtpSent{}}));
}

// A 2xx other than 200 sent no code: the student reads why.
TEST_F(OtpAuthenticationBlocTest, ACodeRequestAnsweredWithAnother2xxShowsItsMessage) {
  struct Case {
    Fault fault;
    std::string shown;
  };
  // A non-empty envelope message is shown as it is. An empty message, a missing one and a body
  // that is not JSON fall back to the same fixed text, compared here to the letter.
  const std::vector<Case> cases = {
      {{.kind = FaultKind::Envelope, .status = 202, .message = "Try again in a minute"}, "Try again in a minute"},
      {{.kind = FaultKind::Envelope, .status = 201, .message = ""}, "Some error occured"},
      {{.kind = FaultKind::NoMessageBody, .status = 202}, "Some error occured"},
      {{.kind = FaultKind::NonJsonBody, .status = 203}, "Some error occured"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    server.faults().set("/api/get/sendotp", c.fault);
    EXPECT_EQ(statesFor(bloc, RequestOtp{"9876543210"}, 2), (States{OtpAuthLoading{}, OtpAuthenticationError{c.shown}}));
  }
}

TEST_F(OtpAuthenticationBlocTest, AnExistingNumberSignsIn) {
  auto states = statesFor(bloc, VerifyOtp{"9876543210", "4321", true}, 2);
  ASSERT_EQ(states.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<ValidOtp>(states[1]));
  EXPECT_EQ(std::get<ValidOtp>(states[1]).user.userid.json(), "101");
  EXPECT_EQ(stored(storage::keys::kUserId), "101");
  EXPECT_TRUE(stored(storage::keys::kUserData).has_value());
  EXPECT_EQ(stored(storage::keys::kUserMobile), "9876543210") << "the player's watermark shows it";
  // at() throws when there is no record, so this also proves that one was written for user 101.
  EXPECT_EQ(firebase->records.at("101"), "") << "written before the state";
}

TEST_F(OtpAuthenticationBlocTest, ANewNumberIsIncompleteUntilItsSignUp) {
  // The number ends up with an id and incomplete data but no full user, which keeps it from
  // counting as signed in. The id expected below is the phone number with a 5 in front: 9555555555
  // gives 59555555555.
  EXPECT_EQ(statesFor(bloc, VerifyOtp{"9555555555", "4321", false}, 2), (States{OtpAuthLoading{}, IncompleteUser{}}));
  EXPECT_EQ(stored(storage::keys::kUserData), std::nullopt);
  EXPECT_EQ(stored(storage::keys::kUserId), "59555555555");
  EXPECT_TRUE(stored(storage::keys::kIncompleteUserData).has_value());

  // Repeats the id that verification has just stored. After the sign-up getUserData returns a full
  // user, where kUserData was unset before.
  RegisterUserThroughOtp form{{{"userid", "59555555555"}, {"name", "Kiran"}, {"phone", "9555555555"},
                               {"state", "Assam"}, {"email", "kiran@brightfen.test"}}};
  EXPECT_EQ(statesFor(bloc, form, 2), (States{OtpAuthLoading{}, UserRegistered{}}));
  auto user = wait(storage::LocalRepo().getUserData());
  ASSERT_TRUE(user);
  EXPECT_EQ(user->name, "Kiran");
  EXPECT_EQ(user->state, "Assam");
  EXPECT_EQ(user->email, "kiran@brightfen.test");
}

TEST_F(OtpAuthenticationBlocTest, AnExistingAccountStillNamedUserIsIncomplete) {
  // The last argument is true, as for the number that signs in fully, yet the outcome is
  // IncompleteUser; the flag alone does not settle it.
  EXPECT_EQ(statesFor(bloc, VerifyOtp{"9123456780", "4321", true}, 2), (States{OtpAuthLoading{}, IncompleteUser{}}));
}

TEST_F(OtpAuthenticationBlocTest, WrongCodesAndFailures) {
  EXPECT_EQ(statesFor(bloc, VerifyOtp{"9876543210", "0000", true}, 2), (States{OtpAuthLoading{}, InvalidOtp{}}));
  // From here to the reset below the sign-in replies are scripted, so the code 4321, accepted
  // elsewhere, no longer decides the outcome.
  answerSignInsWith(200, Json{{"status", "200"}, {"user", nullptr}});
  EXPECT_EQ(statesFor(bloc, VerifyOtp{"9876543210", "4321", true}, 2), (States{OtpAuthLoading{}, InvalidOtp{}}))
      << "a status in text form is no success";
  answerSignInsWith(103);
  EXPECT_EQ(statesFor(bloc, VerifyOtp{"9876543210", "4321", false}, 2),
            (States{OtpAuthLoading{}, OtpAuthenticationError{"UserName already registered"}}));
  // The status is the number 200 this time, so the reply gets past that check and fails on the
  // numeric userid 5. Nothing of such a user may stay in storage.
  answerSignInsWith(200, Json{{"status", 200}, {"user", {{"userid", 5}, {"token", "t"}, {"name", "A"}}}});
  auto states = statesFor(bloc, VerifyOtp{"9876543210", "4321", true}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<OtpAuthenticationError>(states[1])) << "a user id that is not text";
  EXPECT_EQ(stored(storage::keys::kUserData), std::nullopt);
  // Without this reset the blocked account below would meet the scripted reply instead of the
  // server's refusal.
  NetworkHelper::setSignInTransportForTesting({});

  EXPECT_EQ(statesFor(bloc, VerifyOtp{"9000000003", "4321", true}, 2),
            (States{OtpAuthLoading{}, OtpAuthenticationError{"Your account has been blocked. Please contact the institute."}}));
  // Neither event talks to the server, so one state is expected and no loading state comes before
  // it.
  EXPECT_EQ(statesFor(bloc, OTPInvalid{}, 1), (States{InvalidOtp{}}));
  EXPECT_EQ(statesFor(bloc, CancelOtpVerification{}, 1), (States{OtpAuthenticationInitial{}}));
}

TEST_F(OtpAuthenticationBlocTest, SignUpWithoutAVerifiedAccountOrAStateFails) {
  // Two things are missing at once: no verification has run before, and the form has no "state"
  // entry. The test fixes the kind of the outcome and not its text.
  RegisterUserThroughOtp form{{{"userid", "1"}, {"name", "Kiran"}, {"phone", "9555555555"}, {"email", ""}}};
  auto states = statesFor(bloc, form, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<OtpAuthenticationError>(states[1]));
}

TEST_F(OtpAuthenticationBlocTest, ProfileUpdateCode) {
  // Run for its side effect: the profile change below then happens with a signed-in user in
  // storage.
  statesFor(bloc, VerifyOtp{"9876543210", "4321", true}, 2);
  EXPECT_EQ(statesFor(bloc, VerifyOtpForProfileUpdate{"4321", "9811112222"}, 2), (States{OtpAuthLoading{}, OTPAuthenticated{}}));
  EXPECT_EQ(statesFor(bloc, VerifyOtpForProfileUpdate{"0000", "9811112222"}, 2),
            (States{OtpAuthLoading{}, OtpAuthenticationError{"Invalid OTP"}}));
  // The two failures differ in kind: a wrong code gives an error with the text "Invalid OTP",
  // while a reply whose status is 500 gives InvalidOtp.
  answerSignInsWith(200, Json{{"status", 500}});
  EXPECT_EQ(statesFor(bloc, VerifyOtpForProfileUpdate{"4321", "9811112222"}, 2), (States{OtpAuthLoading{}, InvalidOtp{}}));
}

TEST_F(OtpAuthenticationBlocTest, ResendOtpViaShowsTheServersMessageWithoutLoading) {
  EXPECT_EQ(statesFor(bloc, ResendOtpVia{"text", "9876543210"}, 1), (States{OtpResent{"OTP resent by text"}}));
  // The fault sits on the path with "call" in its name although the event says "text"; the text
  // channel goes through that endpoint as well.
  server.faults().set("/api/post/resend_otp_with_call", Fault{FaultKind::Envelope, 500, "Try later"});
  EXPECT_EQ(statesFor(bloc, ResendOtpVia{"text", "9876543210"}, 1), (States{OtpAuthenticationError{"Try later"}}));
}

TEST_F(OtpAuthenticationBlocTest, InstituteCodeSignInSetsTheInstituteUpFirst) {
  // This sign-in changes the shared config besides the storage. When ValidOtp arrives the base URL
  // must already be the institute's, here the same dev server under its localhost name.
  auto states = statesFor(bloc, VerifyOtpForTessivar{"9811111701", "4321", "7"}, 2);
  ASSERT_EQ(states.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<ValidOtp>(states[1]));
  EXPECT_EQ(config().baseUrl, "http://localhost:" + std::to_string(server.port()) + "/api/");
  EXPECT_EQ(stored(storage::keys::kUserId), "701");
  EXPECT_EQ(statesFor(bloc, VerifyOtpForTessivar{"9811111701", "0000", "7"}, 2), (States{OtpAuthLoading{}, InvalidOtp{}}));
}

}  // namespace
}  // namespace app
