/*
 * Walks the whole app from start-up to Home, or to the point where the sign-in stops, and checks
 * the screens, the depth of the route stack, the requests sent and the user stored. Each test
 * first goes through the styled opening to the login entry, then enters a phone number or e-mail
 * and presses Next. Timers run on the fake clock, which the tests pump by hand, while answers from
 * the devserver are awaited in real time. The request log is what proves that something was sent
 * once, or not at all.
 */
#include <gtest/gtest.h>

#include "app/screens/home/home.h"
#include "app/screens/login/new_login_opening.h"
#include "app/screens/opening/opening.h"
#include "app/screens/opening/pemblosar_style_opening.h"
#include "app/screens/otp/otp_authentication.h"
#include "app/screens/signup/otp_sign_up.h"
#include "app/storage/local_repo.h"
#include "app/ui/inputs/input_field.h"
#include "app/ui/inputs/label_with_input.h"
#include "app/ui/inputs/pin_code_field.h"
#include "engine/widgets/widgets.h"
#include "tests/app/mirelo/root_fixture.h"
#include "tests/app/screens/login/sign_in_screens.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;
using namespace std::chrono_literals;

// The whole way in, from the edition's first screen, against the devserver's sample accounts
// (the code "4321" opens every one of them).
class SignInFlowTest : public testing::RootFixture {
 protected:
  // Starts the app and goes from the styled opening to the login entry.
  void openLoginEntry() {
    startApp();
    // The start-up settings must be in before the clock is moved. The 1500 ms then let the start
    // screen's timers run out, and settling finishes the change to the styled opening.
    waitFor("settings end");
    tester->pump(1500ms);
    tester->pumpAndSettle();
    ASSERT_TRUE(tester->exists(byType<PemblosarStyleOpening>()));
    tester->tap(text("Login"));
    tester->pumpAndSettle();
    ASSERT_TRUE(tester->exists(byType<Opening>()));
  }

  // Waits in real time (the fake clock stands still), drawing frames, until `shown` is on screen.
  void waitUntilShown(const engine::Finder& shown) {
    // A timeout prints what was looked for and the whole view tree, since the screen that did
    // appear usually tells why.
    ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(shown); })) << shown.description() << "\n" << tester->dumpTree();
    tester->pumpAndSettle();
  }

  void enterIdentifier(const std::string& emailOrPhone) {
    tester->enterText(byType<InputField>(), emailOrPhone);
    tester->pump();
  }
  void enterCode(const std::string& code) {
    tester->enterText(byType<PinCodeField>(), code);
    tester->pump();
  }
  // The depth tells a pushed screen from a replaced one: the styled opening and the entry make 2,
  // the code screen 3 and the sign-up form 4, while Home clears the stack down to 1.
  std::size_t routes() { return tester->navigator().routes().size(); }

  testing::RequestLog requests;
};

TEST_F(SignInFlowTest, ExistingAccountGoesFromTheOpeningThroughTheCodeToHome) {
  openLoginEntry();
  enterIdentifier("9876543210");
  tester->tap(text("Next"));
  waitUntilShown(byType<OtpAuthentication>());
  EXPECT_EQ(routes(), 3u) << "the code screen opens above the entry";
  EXPECT_NE(requests.last("get/sendotp").find("9876543210"), std::string::npos);

  enterCode("4321");
  tester->tap(text("Next"));
  waitUntilShown(byType<Home>());
  EXPECT_EQ(routes(), 1u) << "Home is the only route";
  EXPECT_NE(requests.last("get/otpverify").find("sign_up"), std::string::npos) << "the entry always sends a sign-up";
  auto stored = wait(storage::LocalRepo().getUserData());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->userid, "101");
}

TEST_F(SignInFlowTest, NewNumberIsSentThroughTheSignUpFormToHome) {
  openLoginEntry();
  enterIdentifier("9988776655");
  tester->tap(text("Next"));
  waitUntilShown(byType<OtpAuthentication>());
  enterCode("4321");
  tester->tap(text("Next"));
  waitUntilShown(byType<OtpSignUp>());
  EXPECT_EQ(routes(), 4u) << "the form opens above the code screen";

  // Name, phone and e-mail, in that order.
  tester->enterText(byType<LabelWithInput>().at(0), "Meera");
  // Index 1, the phone, is left alone. The request checked below still carries 9988776655, so the
  // form must have taken it over from the entry.
  tester->enterText(byType<LabelWithInput>().at(2), "meera@example.com");
  tester->chooseDropdownItem(byType<engine::DropdownButton<std::string>>(), 11);  // "Delhi"
  tester->tap(byType<engine::Checkbox>());
  tester->pump();
  tester->tap(text("Save"));
  waitUntilShown(byType<Home>());
  EXPECT_EQ(routes(), 1u);

  const std::string signUp = requests.last("post/update_profile");
  // The match is on the logged text, so the order of the keys counts and the password appears
  // masked. The expected user id is the phone number with a 5 in front, 9988776655 giving
  // 59988776655.
  EXPECT_NE(signUp.find(R"({"userid":"59988776655","name":"Meera","phone":"9988776655","state":"Delhi","email":"meera@example.com","password":***})"),
            std::string::npos)
      << signUp;
  auto stored = wait(storage::LocalRepo().getUserData());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, "Meera");
  EXPECT_EQ(stored->state, "Delhi");
}

TEST_F(SignInFlowTest, EntryThatIsNeitherPhoneNorEmailSendsNothing) {
  openLoginEntry();
  // Each entry misses in its own way: empty, too short, ten digits starting with 5, a space
  // inside, a plus sign before a number starting with 0, and an address with no domain. By
  // contrast 9876543210 is accepted in the other tests.
  for (const char* entry : {"", "12345", "5876543210", "98765 43210", "+0123456789", "asha@"}) {
    SCOPED_TRACE(entry);
    enterIdentifier(entry);
    tester->tap(text("Next"));
    tester->pump();
    EXPECT_TRUE(tester->exists(text("Enter a valid email / phone number")));
    // Gives the message time to go, so that the next entry is judged by its own message and not by
    // one left over.
    tester->pump(3s);
    tester->pumpAndSettle();
  }
  // A request that was wrongly started would be logged once the loop has run, so it is drained
  // before counting zero.
  loop.runUntilIdle();
  EXPECT_EQ(requests.count("get/check_user_exist"), 0u);
  EXPECT_EQ(requests.count("get/sendotp"), 0u);
}

TEST_F(SignInFlowTest, NextPressedTwiceWhileCheckingSendsOneRequestAndOpensOneCodeScreen) {
  openLoginEntry();
  enterIdentifier("asha@brightfen.test");
  tester->tap(text("Next"));
  // No frame is drawn and the loop is not run between the two taps, so the second lands while the
  // first check is still waiting for its answer.
  tester->tap(text("Next"));
  waitUntilShown(byType<OtpAuthentication>());
  // The extra second gives a late duplicate request or a second code screen the time to show up
  // before the counts are read.
  tester->pump(1s);
  tester->pumpAndSettle();
  EXPECT_EQ(requests.count("get/check_user_exist"), 1u);
  EXPECT_EQ(requests.count("get/sendotp"), 1u);
  EXPECT_EQ(routes(), 3u);
}

TEST_F(SignInFlowTest, WrongCodeSaysSoAndKeepsTheField) {
  openLoginEntry();
  enterIdentifier("9876543210");
  tester->tap(text("Next"));
  waitUntilShown(byType<OtpAuthentication>());
  enterCode("1111");
  tester->tap(text("Next"));
  waitUntilShown(text("Invalid OTP"));
  EXPECT_TRUE(tester->exists(byType<OtpAuthentication>()));
  // The code 1111 puts the same digit in each of the four cells, so four matches mean that none
  // was cleared.
  EXPECT_EQ(tester->all(text("1")).size(), 4u) << "each cell still shows its digit";
}

TEST_F(SignInFlowTest, BackFromTheCodeScreenAndNextAgainOpensItAgain) {
  openLoginEntry();
  enterIdentifier("9876543210");
  tester->tap(text("Next"));
  waitUntilShown(byType<OtpAuthentication>());
  tester->pageBack();
  tester->pumpAndSettle();
  ASSERT_FALSE(tester->exists(byType<OtpAuthentication>()));
  // The number is not typed again, so the entry must have kept it and must accept Next a second
  // time. A depth of 3 shows that the first code screen was really removed, as otherwise it would
  // be 4.
  tester->tap(text("Next"));
  waitUntilShown(byType<OtpAuthentication>());
  EXPECT_EQ(routes(), 3u);
}

}  // namespace
}  // namespace app
