/*
 * Covers the common registration form: locking of the sign-in identifier, the order of its checks,
 * the exact request body and the variant without a state picker. Helpers fill the form and press
 * Save, then run the loop until idle so that the result is on the page. A refused form must leave
 * both the request log and the otp bloc untouched. An accepted one is followed through the bloc's
 * loading and error states while a fault on the server holds the answer back.
 */
#include <gtest/gtest.h>

#include "app/screens/signup/otp_sign_up.h"
#include "app/screens/signup/registration_states.h"
#include "app/ui/inputs/label_with_input.h"
#include "app/ui/state_views.h"
#include "tests/app/screens/login/screen_fixture.h"
#include "tests/app/screens/login/sign_in_screens.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;
using namespace std::chrono_literals;

class OtpSignUpTest : public testing::ScreenFixture {
 protected:
  // The form fields in their order on the page.
  enum Field { name = 0, phone = 1, email = 2 };
  // Counts the LabelWithInput widgets from the top, so the enum has to keep the order of the page.
  engine::Finder field(Field f) { return byType<LabelWithInput>().at(static_cast<std::size_t>(f)); }
  const engine::TextField& textField(Field f) {
    return static_cast<const engine::TextField&>(tester->element(engine::descendantOf(field(f), byType<engine::TextField>())).view());
  }
  void enter(Field f, const std::string& value) {
    tester->enterText(field(f), value);
    tester->pump();
  }
  void pickState(const std::string& state) {
    const auto& states = registrationStates();
    // The dropdown is driven by position, so it must list the states in the order of
    // registrationStates(). A name that isn't in the list gives its size, one past the last entry.
    const auto at = static_cast<std::size_t>(std::find(states.begin(), states.end(), state) - states.begin());
    tester->chooseDropdownItem(byType<engine::DropdownButton<std::string>>(), at);
    tester->pump();
  }
  void tickTerms() {
    tester->tap(byType<engine::Checkbox>());
    tester->pump();
  }
  void save() {
    tester->tap(text("Save"));
    loop.runUntilIdle();
    tester->pump();
  }
  // Lets the message run out, so the next step can't find an old one and pass on it. Two steps in
  // a row expect "Invalid State".
  void letMessageGo() {
    tester->pump(3s);
    tester->pumpAndSettle();
  }

  testing::RequestLog requests;
};

TEST_F(OtpSignUpTest, TheSignInIdentifierFillsItsFieldAndLocksIt) {
  show(OtpSignUp("9988776655"));
  EXPECT_EQ(textField(phone).controller->text(), "9988776655");
  EXPECT_FALSE(textField(phone).enabled);
  EXPECT_TRUE(textField(email).enabled);
  EXPECT_TRUE(textField(email).controller->text().empty());

  show(OtpSignUp("meera@example.com"));
  EXPECT_EQ(textField(email).controller->text(), "meera@example.com");
  EXPECT_FALSE(textField(email).enabled);
  EXPECT_TRUE(textField(phone).enabled);
  EXPECT_TRUE(textField(name).enabled);
  EXPECT_EQ(registrationStates().size(), 38u);
}

TEST_F(OtpSignUpTest, ChecksRunInOrderAndTheFirstFailureAloneIsShown) {
  show(OtpSignUp("9988776655"));
  struct Step {
    const char* change;
    std::function<void()> apply;
    const char* message;
  };
  // Each step mends what the one before was refused for and keeps all earlier entries. A name of
  // one blank is refused, while " Meera" with its leading blank is accepted. Going back to the
  // placeholder after a real choice counts as no choice.
  const std::vector<Step> steps = {
      {"nothing filled, terms off", [] {}, "Agree the Terms and Conditions to proceed."},
      {"terms ticked, name blank", [&] { tickTerms(); enter(name, " "); }, "Invalid Name"},
      {"name given, e-mail bad", [&] { enter(name, " Meera"); enter(email, "meera@"); }, "Invalid Email Address"},
      {"e-mail good, no state", [&] { enter(email, "meera@example.com"); }, "Invalid State"},
      {"International, then the placeholder again", [&] { pickState("International"); pickState(statePlaceholder); }, "Invalid State"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    save();
    EXPECT_TRUE(tester->exists(text(step.message)));
    letMessageGo();
  }
  EXPECT_EQ(requests.count("post/update_profile"), 0u);
  // The bloc is still in its first state, so the checks stop the form before anything is handed to
  // it.
  EXPECT_TRUE(std::holds_alternative<OtpAuthenticationInitial>(otp->state()));
}

TEST_F(OtpSignUpTest, BodyGoesInTheFormsOrderWithoutEmptyExtraFieldsAndSaveIsOffWhileItRuns) {
  // Supplies the user id that the body has to carry. The form is opened with the e-mail address,
  // so the phone stays blank.
  signIn("tok-new-9988776655", "59988776655");
  show(OtpSignUp("meera@example.com"));
  enter(name, " Meera ");
  pickState("International");
  tickTerms();
  // Slow: the sign-up stays in flight until the fault is cleared.
  server.faults().set("/api/post/update_profile", {.kind = devserver::FaultKind::Slow});
  save();
  // Both conditions are needed, because the bloc may report loading before the request has reached
  // the log.
  ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<OtpAuthLoading>(otp->state()) && requests.count("post/update_profile") == 1; }));
  const auto& button = static_cast<const engine::ElevatedButton&>(
      tester->element(engine::descendantOf(byType<engine::SizedBox>(), byType<engine::ElevatedButton>()).last()).view());
  EXPECT_FALSE(button.enabled()) << "no second sign-up while one runs";
  EXPECT_TRUE(tester->exists(byType<Loading>()));
  // The name keeps its outer blanks and the phone is sent though it is empty. The closing brace
  // straight after the password means that no key for an extra field may follow. As the raw text
  // is searched, the order of the keys counts too.
  EXPECT_NE(requests.last("post/update_profile")
                .find(R"({"userid":"59988776655","name":" Meera ","phone":"","state":"International","email":"meera@example.com","password":***})"),
            std::string::npos)
      << requests.last("post/update_profile");
  // Ends the hold on the running request, so the bloc can leave its loading state.
  server.faults().clear("/api/post/update_profile");
  server.faults().releaseAll();
  // No incomplete record is stored here, so the bloc fails after the request; the form keeps its entries.
  ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<OtpAuthenticationError>(otp->state()); }));
  tester->pump();
  EXPECT_TRUE(tester->exists(text(std::get<OtpAuthenticationError>(otp->state()).message)));
  EXPECT_EQ(textField(name).controller->text(), " Meera ");
}

TEST_F(OtpSignUpTest, ReviewModeDropsTheStatePickerAndSendsThePlaceholder) {
  // Set before the form is built, since it decides whether the state picker is there at all.
  config().guestMode = true;
  signIn("tok", "59988776655");
  show(OtpSignUp("9988776655"));
  EXPECT_FALSE(tester->exists(text("Select State")));
  EXPECT_FALSE(tester->exists(byType<engine::DropdownButton<std::string>>()));
  enter(name, "Meera");
  enter(email, "meera@example.com");
  tickTerms();
  save();
  ASSERT_TRUE(pumpUntil([&] { return requests.count("post/update_profile") == 1; }));
  // With no picker the state keeps its starting value, "State", and the form accepts it here. With
  // the picker present, the untouched placeholder is refused as "Invalid State".
  EXPECT_NE(requests.last("post/update_profile").find(R"("state":"State")"), std::string::npos);
}

}  // namespace
}  // namespace app
