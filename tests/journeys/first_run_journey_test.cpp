// First run: the splash, the opening, the sign-in by number and code, the drawer, signing out,
// and a new number signed up through the form.
#include <algorithm>

#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

class FirstRunJourney : public JourneyFixture {
 protected:
  // From the opening to the code screen, the number typed and sent with Enter.
  void signInWith(const std::string& number) {
    click(text("Login"));
    enterNumber(number);
    shot("code-for-" + number);
  }

  Shown openDrawer() {
    click(withKey("home-drawer-button"));
    waitFor(withKey("drawer-Logout"));
    return waitFor(ofType("NavDrawer"));
  }
};

TEST_F(FirstRunJourney, SignInUseTheDrawerSignOutAndSignUpANewNumber) {
  startJourney();
  waitFor(text("Sign Up"));
  shot("opening");

  signInWith("9876543210");
  enterCode();
  waitFor(ofType("Home"));
  settle();
  shot("home");
  EXPECT_FALSE(findAll(ofType("OtpAuthentication")).size()) << "the code screen is gone";

  // A click beside the drawer closes it.
  const Shown drawer = openDrawer();
  shot("drawer");
  const QRect window = windowRect();
  clickAt(QPoint((drawer.screen.right() + window.right()) / 2, window.center().y()));
  waitUntilGone(ofType("NavDrawer"));

  // So does Escape.
  openDrawer();
  key("Escape");
  waitUntilGone(ofType("NavDrawer"));
  shot("drawer-closed");

  // Signing out leads back to the opening.
  openDrawer();
  click(withKey("drawer-Logout"));
  waitFor(text("Sign Up"));
  shot("signed-out");

  // A number the back-end does not know goes through the sign-up form.
  signInWith("9988776655");
  enterCode();
  waitFor(ofType("OtpSignUp"));
  shot("sign-up-form");
  const auto fields = findAll(ofType("LabelWithInput"));
  ASSERT_GE(fields.size(), 3u);
  for (const auto& [field, typed] : {std::pair{fields[0], "Meera"}, std::pair{fields[2], "meera@example.com"}}) {
    clickOn(field);
    settle();
    type(typed);
    if (!pollUntil([&] { return !findAll(text(typed)).empty(); })) fail(std::string("the form's field does not show \"") + typed + "\"");
  }
  click(ofType("DropdownButton"));
  click(text("Delhi"));
  // The menu holds the pointer until it has closed and the form shows the choice, as a student sees.
  const bool chosen = pollUntil([&] {
    const auto shown = findAll(text("Delhi"));
    return std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return s.type != "MenuEntry"; });
  });
  if (!chosen) fail("the state picked in the menu does not show in the form");
  click(ofType("Checkbox"));
  shot("sign-up-filled");
  click(text("Save"));
  waitFor(ofType("Home"));
  shot("home-after-sign-up");

  const json sent = requestsTo("/api/post/update_profile");
  ASSERT_FALSE(sent.empty()) << "the form reached the back-end";
  const std::string fieldsSent = sent.back().dump();
  for (const char* part : {"Meera", "9988776655", "Delhi", "meera@example.com"}) EXPECT_NE(fieldsSent.find(part), std::string::npos) << fieldsSent;
}

}  // namespace
}  // namespace journeys
