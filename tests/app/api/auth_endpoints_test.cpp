/*
 * Runs sign-in, code, account and profile requests against the devserver and checks what the
 * caller gets back: a parsed record, an exception with its text, or the headers the server saw. A
 * test may first put a fault on a route, then start the request and wait for its future. Requests
 * go through the network member and log checks through logs, both inherited from the sign-in
 * fixture. An accepted institute sign-in changes the shared configuration, so a value needed for
 * comparison is copied before the call.
 */
#include <gmock/gmock.h>

#include "app/api/network_exceptions.h"
#include "app/helpers/session_rules.h"
#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::Json;
using testing::SignInFixture;

class AuthEndpointsTest : public SignInFixture {
 protected:
  template <class T>
  std::string failureText(engine::Future<T> future) {
    auto e = failure<CustomNetworkException>(std::move(future));
    return e ? e->toString() : "<none>";
  }
};

TEST_F(AuthEndpointsTest, PasswordSignInGivesTheRecordAndCarriesTheServersRefusals) {
  auto user = wait(network.userLogin(Json{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"},
                                          {"devicetoken", ""}, {"mydeviceid", ""}}));
  EXPECT_EQ(user.userid, "101");
  EXPECT_EQ(user.token, "tok-asha-101");
  EXPECT_EQ(user.photo, "");

  const auto wrong = failure<FetchDataException>(
      network.userLogin(Json{{"email", "asha@brightfen.test"}, {"password", "nope"}}));
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->toString(), "Invalid email or password");
  EXPECT_EQ(failureText(network.userLogin(Json{{"email", "blocked@brightfen.test"}, {"password", "blocked-pass"}})),
            "Your account has been blocked. Please contact the institute.");
}

TEST_F(AuthEndpointsTest, HandedBackStatusesMapToTheirTexts) {
  struct Case {
    int status;
    std::string text;
  };
  // Four statuses against three endpoints give twelve comparisons. The trace names the status,
  // because the compared text alone does not say which row failed.
  for (const auto& c : std::vector<Case>{{101, "Email already registered"},
                                         {102, "Phone Number already registered"},
                                         {103, "UserName already registered"},
                                         {201, "refused"}}) {
    SCOPED_TRACE(c.status);
    answerSignInsWith(c.status);
    // The braced list is built before the loop body runs, left to right, so the three requests
    // finish one after another under the same answer.
    for (auto text : {failureText(network.userLogin(Json::object())), failureText(network.tessivarLogin(Json::object())),
                      failureText(network.verifyOtp(Json::object()))}) {
      EXPECT_EQ(text, c.text);
    }
  }
  // For a profile update, status 400 gives a fixed text; the reply's own "wrong" must not come
  // through.
  answerSignInsWith(400, Json{{"status", 400}, {"message", "wrong"}});
  EXPECT_EQ(failureText(network.verifyOtpForProfileUpdate(Json::object())), "Invalid OTP");
  // Status 200 passes the status check, so the missing data shows up later, as a read error
  // instead of a network exception.
  answerSignInsWith(200, Json{{"status", 200}, {"message", "ok"}});
  EXPECT_THROW(wait(network.userLogin(Json::object())), models::JsonReadError) << "a reply without data";
}

TEST_F(AuthEndpointsTest, InstituteSignInRePointsTheAppOnlyWhenAccepted) {
  // A copy, not a reference: the sign-in below rewrites this very field.
  const std::string ownBase = config().baseUrl;
  const auto refused = failure<UnauthorisedException>(
      network.tessivarLogin(Json{{"email", "meera@lakeside.test"}, {"password", "bad"}, {"org_id", "7"}}));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->toString(), " Invalid credentials for this institute");
  EXPECT_EQ(config().baseUrl, ownBase);

  auto user = wait(network.tessivarLogin(Json{{"email", "meera@lakeside.test"}, {"password", "meera-pass-7"}, {"org_id", "7"}}));
  EXPECT_EQ(user.userid, "701");
  // The same devserver and port under the name localhost, so requests sent to the new base still
  // get answers.
  const std::string institute = "http://localhost:" + std::to_string(server.port()) + "/api/";
  EXPECT_EQ(config().baseUrl, institute);
  EXPECT_EQ(config().baseUrlAlias, institute);
  EXPECT_EQ(config().alternateBaseUrl, institute);
  EXPECT_EQ(config().firebaseUrl, server.rootUrl() + "rtdb/lakeside/");
  EXPECT_THAT(stored(storage::keys::kTessivarData).value_or(""), ::testing::HasSubstr("Lakeside Coaching"));
  // The next request goes to the institute's address.
  EXPECT_TRUE(wait(network.checkExistingUser("asha@brightfen.test")));
}

TEST_F(AuthEndpointsTest, AccountChecksAndAcknowledgements) {
  EXPECT_TRUE(wait(network.checkExistingUser("9876543210")));
  EXPECT_FALSE(wait(network.checkExistingUser("9999999999")));
  server.faults().set("/api/get/check_user_exist", Fault{FaultKind::Envelope, 201, "made"});
  EXPECT_EQ(failureText(network.checkExistingUser("x")), " Created") << "the client's status text, not the message";

  server.faults().set("/api/get/sendotp", Fault{FaultKind::Envelope, 202, "accepted"});
  EXPECT_EQ(failureText(network.requestOtpForLogin(Json{{"phone", "9876543210"}})), "accepted")
      << "no code went out: the reply's message, never an empty one";

  // 203 is an answer here, not a failure; its body tells the caller what happened.
  auto wrongCode = wait(network.tessivarResetPasswordVerifyOtp(Json{{"useremail", "meera@lakeside.test"}, {"otp", "0000"}, {"org_id", "7"}}));
  // This 400 stands in the reply's body. The future resolves normally, so a caller must look at
  // status to learn that the code was wrong.
  EXPECT_EQ(wrongCode.status, 400);
  auto resent = wait(network.resendOTPWithCall(Json{{"mobile", "9876543210"}, {"type", "text"}}));
  EXPECT_EQ(resent.message, "OTP resent by text") << "read from msg";
}

TEST_F(AuthEndpointsTest, ProfileAndFirebaseDetails) {
  auto profile = wait(network.getUserProfile(Json{{"userid", "101"}}));
  EXPECT_EQ(profile.name, "Asha Verma");
  EXPECT_THROW(wait(network.getUserProfile(Json{{"userid", "nobody"}})), models::JsonReadError);

  // The linked institute's base is current; the details still come from the edition's own.
  config().baseUrl = "http://127.0.0.1:1/nowhere/";
  // Had the request used baseUrl, it would have found no server there and wait() would rethrow the
  // failure.
  auto details = wait(network.getClientFirebaseDetails(Json{{"client_api_url", "lakeside.test"}, {"linked_course_id", "9"}}));
  EXPECT_EQ(details.databaseURL, server.rootUrl() + "rtdb/linked/");
  EXPECT_EQ(details.key, "sample-linked-key");
}

TEST_F(AuthEndpointsTest, ReviewModeSendsTheReviewAccountWhichSignsInWithoutIt) {
  // Account 101 is stored first, so a 900 in the echoed headers proves that the review account
  // took its place.
  signIn("tok-asha-101", "101");
  config().testMode = true;
  auto reply = wait(network.call("echo", RequestType::GET, "echo"));
  const auto headers = echoed(reply)["headers"];
  EXPECT_EQ(headers["Authorization"], "tok-review-900");
  EXPECT_EQ(headers["User-ID"], "900");
  EXPECT_EQ(config().reviewAuthToken, "tok-review-900");
}

TEST_F(AuthEndpointsTest, NoPasswordOrCodeReachesTheLog) {
  // The 500 makes a request carrying the code fail, so the failure path is covered as well as the
  // successful sign-in below.
  server.faults().set("/api/get/otpverify", Fault{FaultKind::Envelope, 500, "down"});
  (void)failure<FetchDataException>(network.verifyOtp(Json{{"useremail", "9876543210"}, {"otp", "4321"}}));
  wait(network.userLogin(Json{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"}}));
  // With no log lines at all the absence checks below would pass without proving anything.
  ASSERT_FALSE(logs.empty());
  // Searched with its quotes, so the same digits inside a longer number do not count.
  EXPECT_FALSE(anyLogContains("\"4321\"")) << ::testing::PrintToString(logs);
  EXPECT_FALSE(anyLogContains("asha-pass-1"));
  EXPECT_FALSE(anyLogContains("tok-asha-101"));
}

}  // namespace
}  // namespace app
