/*
 * Drives the code entry screen through its countdown, the resend and the check of a typed code.
 * Time is moved on by pumping the tester, so the countdown is counted in exact seconds. For the
 * check, the fixture puts its own transport in place of the network, keeps the request and answers
 * it when the test chooses, which makes the state in between visible.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/screens/otp/otp_authentication.h"
#include "app/ui/inputs/pin_code_field.h"
#include "app/ui/state_views.h"
#include "tests/app/screens/login/screen_fixture.h"
#include "tests/app/screens/login/sign_in_screens.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;
using namespace std::chrono_literals;

class OtpScreenTest : public testing::ScreenFixture {
 protected:
  void TearDown() override {
    // The transport installed by holdVerification captures this fixture, so it is removed before
    // the fixture goes away.
    NetworkHelper::setSignInTransportForTesting({});
    ScreenFixture::TearDown();
  }

  void open(bool isLogin = false) { show(OtpAuthentication("9876543210", isLogin)); }
  bool countdownShows(int seconds) { return tester->exists(text(countdownText(seconds))); }
  bool offerShown() { return tester->exists(text("Didn't receive the OTP?")) && tester->exists(text("Resend OTP")); }
  const engine::ElevatedButton& nextButton() {
    return static_cast<const engine::ElevatedButton&>(
        tester->element(engine::descendantOf(byType<engine::SizedBox>(), byType<engine::ElevatedButton>()).first()).view());
  }

  // Holds the verification open until the test answers it; the request's queries are kept.
  void holdVerification() {
    NetworkHelper::setSignInTransportForTesting([this](RequestType, std::string path, RequestOptions options) {
      verifyPath = path;
      verifyQueries = options.queries.json();
      return reply.future();
    });
  }
  void answerVerification(testing::Json body) {
    platform::HttpResponse response;
    response.status = 200;
    // The same object goes out parsed and as text, so the reply reads alike from either field.
    response.json = std::make_shared<testing::Json>(body);
    response.body = body.dump();
    reply.complete(std::move(response));
  }

  // A completer answers once, so a test that verifies again puts a new one here first.
  engine::Completer<platform::HttpResponse> reply;
  std::string verifyPath;
  testing::Json verifyQueries;
  testing::RequestLog requests;
};

TEST_F(OtpScreenTest, CountdownRunsFromSixtyAndThenOffersTheResend) {
  open();
  EXPECT_TRUE(countdownShows(60));
  EXPECT_FALSE(offerShown());
  // One tick a second: 51 take 60 down to 9, nine more reach 0, and the 61st brings the offer.
  tester->pump(51s);
  EXPECT_TRUE(countdownShows(9)) << "two digits below ten";
  tester->pump(9s);
  EXPECT_TRUE(countdownShows(0));
  EXPECT_FALSE(offerShown()) << "the last second still counts";
  tester->pump(1s);
  EXPECT_TRUE(offerShown());
  tester->pump(5s);
  EXPECT_TRUE(countdownShows(0)) << "the countdown has stopped";
}

TEST_F(OtpScreenTest, ResendRestartsOneCountdownAndSendsTheCodeAgainByText) {
  open();
  tester->pump(61s);
  ASSERT_TRUE(offerShown());
  tester->tap(text("Resend OTP"));
  tester->pump();
  EXPECT_TRUE(countdownShows(60));
  EXPECT_TRUE(offerShown()) << "the offer goes at the first tick";
  // The second tap comes before the first tick, while the offer is still up. Two running
  // countdowns would lose two a second; one reads 59 and then 58. Both taps do send a request,
  // hence the count of 2 below.
  tester->tap(text("Resend OTP"));
  tester->pump(1s);
  EXPECT_FALSE(offerShown());
  EXPECT_TRUE(countdownShows(59));
  tester->pump(1s);
  EXPECT_TRUE(countdownShows(58)) << "one countdown, not two";

  ASSERT_TRUE(pumpUntil([&] { return tester->exists(text("OTP resent by text")); }));
  EXPECT_EQ(requests.count("post/resend_otp_with_call"), 2u);
  EXPECT_NE(requests.last("post/resend_otp_with_call").find(R"({"mobile":"9876543210","type":"text"})"), std::string::npos);
}

TEST_F(OtpScreenTest, OnlyAFourDigitCodeIsSentWithTheScreensLoginFlag) {
  for (bool isLogin : {false, true}) {
    SCOPED_TRACE(isLogin ? "login" : "sign-up");
    // The second round needs an unanswered reply and an empty path, or it would see those of the
    // first.
    reply = {};
    verifyPath.clear();
    holdVerification();
    open(isLogin);
    tester->enterText(byType<PinCodeField>(), "432");
    tester->tap(text("Next"));
    // Gives a request the chance to reach the transport, so that an empty path really means none
    // was sent.
    loop.runUntilIdle();
    tester->pump();
    EXPECT_TRUE(verifyPath.empty()) << "three digits send nothing";
    EXPECT_TRUE(std::holds_alternative<OtpAuthenticationInitial>(otp->state()));

    tester->enterText(byType<PinCodeField>(), "4321");
    tester->tap(text("Next"));
    tester->pump();
    EXPECT_EQ(verifyPath, "get/otpverify");
    EXPECT_EQ(verifyQueries.value("useremail", ""), "9876543210");
    EXPECT_EQ(verifyQueries.value("otp", ""), "4321");
    EXPECT_EQ(verifyQueries.value("auth_type", ""), isLogin ? "log_in" : "sign_up");
    EXPECT_FALSE(nextButton().enabled()) << "disabled while the check runs";
    EXPECT_TRUE(tester->exists(byType<Loading>()));

    // The HTTP status is 200 here; the refusal is the 400 inside the body.
    answerVerification({{"status", 400}, {"message", "Invalid OTP"}});
    ASSERT_TRUE(pumpUntil([&] { return tester->exists(text("Invalid OTP")); }));
    EXPECT_TRUE(nextButton().enabled());
    EXPECT_FALSE(tester->exists(byType<Loading>()));
    EXPECT_EQ(tester->count(text("1")), 1u) << "the code stays in its cells";
    tester->pump(3s);
  }
}

TEST_F(OtpScreenTest, CellsAreOnlyDigitsAndAtMostFour) {
  open();
  // The letter, dash and space are dropped first, leaving 43219, and then the 9 is cut off.
  // Cutting to four characters before filtering would leave only 4 and 3.
  tester->enterText(byType<PinCodeField>(), "4a3-21 9");
  tester->pump();
  for (const char* digit : {"4", "3", "2", "1"}) EXPECT_TRUE(tester->exists(text(digit))) << digit;
  EXPECT_FALSE(tester->exists(text("9")));
}

}  // namespace
}  // namespace app
