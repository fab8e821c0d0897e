/*
 * Exercises the longer registration form: which editions get it, how the sign-in identifier locks
 * its field, the order of the checks, the dependent location pickers and the request sent at the
 * end. Tests that need the whole chain from country to college pass a sample source, and the
 * others run with the edition's own fields. Helpers fill the fields and press Register, then the
 * test looks at the message on the page, the request log or the state of the otp bloc. Work that
 * ends later is awaited by polling, since the answer arrives through the event loop.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/config/flavor_config.h"
#include "app/screens/home/home.h"
#include "app/screens/login/post_authentication.h"
#include "app/screens/signup/additional_registration_field_widget.h"
#include "app/screens/signup/norvalest_otp_sign_up_registration.h"
#include "app/screens/signup/otp_sign_up.h"
#include "app/ui/inputs/label_with_input.h"
#include "app/ui/state_views.h"
#include "tests/app/screens/login/screen_fixture.h"
#include "tests/app/screens/login/sign_in_screens.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;
using namespace std::chrono_literals;

// Two countries; only India has states, cities and colleges.
std::shared_ptr<const nlohmann::ordered_json> sampleLocations() {
  // Each level nests the options of the next: country, state, city, college. Nepal has no states,
  // so choosing it leaves nothing below that could be filled in again.
  return std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::parse(R"({"data": [
    {"country": "India", "states": [
      {"state": "Goa", "cities": [{"city": "Panaji", "college": [{"college1": "Goa College"}]}]},
      {"state": "Kerala", "cities": [{"city": "Kochi", "college": [{"college1": "Maharaja's"}]}]}]},
    {"country": "Nepal", "states": []}]})"));
}

// An edition that labels the country and college fields, so the whole chain can be picked.
RegistrationLocationSource labelledChain() {
  RegistrationLocationSource source{.locations = sampleLocations()};
  // The items are listed by hand here and must match the country names in the sample, or a pick
  // would find no states.
  source.fields.country = {.label = "Country", .isDropdown = true, .items = {"India", "Nepal"}};
  // No items are given, since the colleges on offer come from the city picked before.
  source.fields.college = {.label = "College", .isDropdown = true};
  return source;
}

class NorvalestRegistrationTest : public testing::ScreenFixture {
 protected:
  // The four fields in their order on the page.
  enum Field { name = 0, phone = 1, email = 2, password = 3 };
  // The position counts every LabelWithInput from the top of the page. The pickers contain that
  // widget as well, so one placed above any of these four fields would shift the numbers.
  engine::Finder field(Field f) { return byType<LabelWithInput>().at(static_cast<std::size_t>(f)); }
  const engine::TextField& textField(Field f) {
    return static_cast<const engine::TextField&>(tester->element(engine::descendantOf(field(f), byType<engine::TextField>())).view());
  }
  // The pickers all have the same type and are told apart by label. The label is captured by
  // value, because the finder is evaluated after this function has returned.
  static engine::Finder picker(const std::string& label) {
    return engine::find::byPredicate(label, [label](const engine::Element& e) {
      const auto* picker = dynamic_cast<const AdditionalRegistrationFieldWidget*>(&e.view());
      return picker && picker->label == label;
    });
  }
  const engine::TextField& pickerField(const std::string& label) {
    return static_cast<const engine::TextField&>(tester->element(engine::descendantOf(picker(label), byType<engine::TextField>())).view());
  }
  // Reads the controller that holds the picked value. pickerField() leads to the text typed in the
  // box instead, and the two can differ while nothing has been picked.
  std::string valueOf(const std::string& label) {
    return dynamic_cast<const AdditionalRegistrationFieldWidget&>(tester->element(picker(label)).view()).controller->text();
  }
  void enter(Field f, const std::string& value) {
    tester->enterText(field(f), value);
    tester->pump();
  }
  void pick(const std::string& label, const std::string& option) {
    // Focus is requested directly on the field's node, and the frame pumped next lets the picker
    // react before its text changes.
    pickerField(label).focusNode->requestFocus();
    tester->pump();
    // From the whole list, whatever an earlier pick left typed.
    tester->enterText(engine::descendantOf(picker(label), byType<engine::TextField>()), "");
    tester->pump();
    tester->tap(text(option));
    tester->pump();
  }
  void tickTerms() {
    tester->tap(byType<engine::Checkbox>());
    tester->pump();
  }
  void registerTapped() {
    tester->tap(text("Register"));
    // Handles whatever the tap has queued before the next frame is drawn, so messages and state
    // changes are visible to the caller.
    loop.runUntilIdle();
    tester->pump();
  }
  // Moves time on until the message has gone. Steps that follow one another may expect the same
  // text, and a leftover message would let the later step pass without a check having run.
  void letMessageGo() {
    tester->pump(3s);
    tester->pumpAndSettle();
  }
  // Leaves out the phone, so the form must have been opened with a number as its identifier. The
  // location pickers are left to the caller too.
  void fillValid() {
    enter(name, "Meera");
    enter(email, "meera@example.com");
    enter(password, "secret");
    tickTerms();
  }

  testing::RequestLog requests;
};

TEST_F(NorvalestRegistrationTest, IndexesOfTheLongerFormGetItAndOthersTheCommonOne) {
  // 179 gets the longer form and its neighbour 180 the common one, so the choice goes by single
  // indexes and not by a range.
  for (auto [index, form] : {std::pair{179, "app::NorvalestOtpSignUpRegistration"}, std::pair{25, "app::NorvalestOtpSignUpRegistration"},
                             std::pair{268, "app::NorvalestOtpSignUpRegistration"}, std::pair{180, "app::OtpSignUp"},
                             std::pair{435, "app::OtpSignUp"}}) {
    SCOPED_TRACE(index);
    FlavorConfig::instance().flavor = flavorAt(index);
    EXPECT_EQ(getOTPRegistrationScreen("9988776655")->typeName(), form);
  }
}

TEST_F(NorvalestRegistrationTest, TheIdentifierFillsAndLocksItsFieldAndThisEditionShowsOnlyStateAndCity) {
  show(NorvalestOtpSignUpRegistration("9988776655"));
  EXPECT_EQ(textField(phone).controller->text(), "9988776655");
  EXPECT_FALSE(textField(phone).enabled);
  EXPECT_EQ(textField(phone).maxLength, 10);
  EXPECT_TRUE(textField(email).enabled);
  EXPECT_TRUE(textField(password).obscureText);
  EXPECT_TRUE(tester->exists(text("Register Account")));
  EXPECT_TRUE(tester->exists(text("State")));
  EXPECT_TRUE(tester->exists(text("City")));
  // The count also proves that the country and college pickers, which have no label here, build no
  // text field at all.
  EXPECT_EQ(tester->count(byType<engine::TextField>()), 6u) << "four fields, State and City";

  show(NorvalestOtpSignUpRegistration("meera@example.com"));
  EXPECT_EQ(textField(email).controller->text(), "meera@example.com");
  EXPECT_FALSE(textField(email).enabled);
  EXPECT_TRUE(textField(phone).enabled);
}

TEST_F(NorvalestRegistrationTest, ChecksRunInOrderEachWithItsMessage) {
  show(NorvalestOtpSignUpRegistration("9988776655", labelledChain()));
  struct Step {
    const char* change;
    std::function<void()> apply;
    const char* message;
  };
  // The steps build on each other: each mends what the step before was refused for, so the next
  // check in line becomes the first to fail. Picking India, for example, moves the message from
  // the country to the state. Six blanks have the required length and are still refused, so length
  // alone is not enough for a password.
  const std::vector<Step> steps = {
      {"terms off", [] {}, "Agree the Terms and Conditions to proceed."},
      {"name blank", [&] { tickTerms(); }, "Invalid Name"},
      {"e-mail bad", [&] { enter(name, "Meera"); enter(email, "meera@"); }, "Invalid Email Address"},
      {"no country", [&] { enter(email, "meera@example.com"); }, "Please select a country"},
      {"no state", [&] { pick("Country", "India"); }, "Please select a state"},
      {"no city", [&] { pick("State", "Goa"); }, "Please select a city"},
      {"no password", [&] { pick("City", "Panaji"); }, "Password must be at least 6 letter"},
      {"five letters", [&] { enter(password, "abcde"); }, "Password must be at least 6 letter"},
      {"six blanks", [&] { enter(password, "      "); }, "Password must be at least 6 letter"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    registerTapped();
    EXPECT_TRUE(tester->exists(text(step.message)));
    letMessageGo();
  }
  // None of the refused attempts may have reached the server.
  EXPECT_EQ(requests.count("post/update_profile"), 0u);
}

TEST_F(NorvalestRegistrationTest, ALockedMobileNumberMustStillBeAValidOne) {
  // Ten digits long, like the 9988776655 accepted elsewhere, yet refused, so the check looks at
  // more than the length. No country is chosen here either, which shows that the phone is checked
  // before the location.
  show(NorvalestOtpSignUpRegistration("5876543210"));
  fillValid();
  registerTapped();
  EXPECT_TRUE(tester->exists(text("Invalid Phone Number")));
}

TEST_F(NorvalestRegistrationTest, ThisEditionsHiddenCountryStopsEveryAttempt) {
  show(NorvalestOtpSignUpRegistration("9988776655"));
  fillValid();
  registerTapped();
  EXPECT_TRUE(tester->exists(text("Please select a country")));
}

TEST_F(NorvalestRegistrationTest, ANewCountryEmptiesStateCityAndCollegeButARebuildKeepsThem) {
  show(NorvalestOtpSignUpRegistration("9988776655", labelledChain()));
  pick("Country", "India");
  pick("State", "Kerala");
  pick("City", "Kochi");
  pick("College", "Maharaja's");
  EXPECT_EQ(valueOf("College"), "Maharaja's");

  // A new window size makes the page build again without any pick, and that must not be taken for
  // a change of country.
  tester->setWindowSize({700, 900});
  tester->pump();
  EXPECT_EQ(valueOf("State"), "Kerala") << "a resize is no new pick";
  EXPECT_EQ(valueOf("City"), "Kochi");
  EXPECT_EQ(valueOf("College"), "Maharaja's");

  // A new country makes the choices below it invalid, so both the picked values and the typed text
  // have to go.
  pick("Country", "Nepal");
  EXPECT_EQ(valueOf("State"), "");
  EXPECT_EQ(valueOf("City"), "");
  EXPECT_EQ(valueOf("College"), "");
  EXPECT_TRUE(pickerField("State").controller->text().empty()) << "nothing typed under India stays";
}

TEST_F(NorvalestRegistrationTest, TheBodyGoesInItsOrderAndARegisteredStudentHasOnlyHome) {
  show(NorvalestOtpSignUpRegistration("9988776655", labelledChain()));
  // The code step of a new number stores the unfinished account the form completes.
  otp->add(VerifyOtp{.useremail = "9988776655", .otp = "4321", .isLogin = false});
  // The wait matters: registering before the account is stored would end in the error state that
  // the failure test below provokes.
  ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<IncompleteUser>(otp->state()); }));
  fillValid();
  pick("Country", "India");
  pick("State", "Goa");
  pick("City", "Panaji");
  registerTapped();
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<Home>()); })) << tester->dumpTree();
  tester->pumpAndSettle();
  EXPECT_EQ(tester->navigator().routes().size(), 1u) << "Home is the only route";
  // The raw text is compared, not parsed JSON, so the order of the keys is part of the check. The
  // city travels as "district" and the country as "info_3". No college was picked, and none
  // appears in the body.
  EXPECT_NE(requests.last("post/update_profile")
                .find(R"({"userid":"59988776655","name":"Meera","phone":"9988776655","state":"Goa","email":"meera@example.com","password":***,"district":"Panaji","info_3":"India"})"),
            std::string::npos)
      << requests.last("post/update_profile");
}

TEST_F(NorvalestRegistrationTest, AFailedRegistrationShowsItsTextAndKeepsTheEntries) {
  signIn("tok-new-9988776655", "59988776655");
  show(NorvalestOtpSignUpRegistration("9988776655", labelledChain()));
  fillValid();
  pick("Country", "India");
  pick("State", "Goa");
  pick("City", "Panaji");
  // Holds the answer back, so the loading state lasts long enough to be looked at.
  server.faults().set("/api/post/update_profile", {.kind = devserver::FaultKind::Slow});
  registerTapped();
  ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<OtpAuthLoading>(otp->state()); }));
  EXPECT_TRUE(tester->exists(byType<Loading>()));
  const auto& button = static_cast<const engine::ElevatedButton&>(
      tester->element(engine::descendantOf(byType<engine::SizedBox>(), byType<engine::ElevatedButton>()).last()).view());
  EXPECT_FALSE(button.enabled()) << "no second registration while one runs";
  // Removes the fault and then lets the held request go on, which ends the loading state.
  server.faults().clear("/api/post/update_profile");
  server.faults().releaseAll();
  // No unfinished account is stored here, so the bloc fails after the request.
  ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<OtpAuthenticationError>(otp->state()); }));
  tester->pump();
  // The expected text is taken from the state itself, so the test doesn't depend on the wording of
  // the error.
  EXPECT_TRUE(tester->exists(text(std::get<OtpAuthenticationError>(otp->state()).message)));
  EXPECT_EQ(textField(name).controller->text(), "Meera");
  EXPECT_EQ(valueOf("City"), "Panaji");
}

}  // namespace
}  // namespace app
