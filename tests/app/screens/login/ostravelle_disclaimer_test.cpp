/*
 * Checks the age disclaimer that one edition shows after a sign-in: Yes leads on to Home and keeps
 * the session, and leaving in another way before Yes signs out exactly once. The fixture swaps the
 * signed-out navigation for a counter, so a sign-out leaves the stack alone and the tests replace
 * it themselves. Sign-outs finish asynchronously through the store, so the tests settle before
 * they read the count.
 */
#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/helpers/session_rules.h"
#include "app/screens/home/home.h"
#include "app/screens/login/ostravelle_login_disclaimer_screen.h"
#include "app/screens/login/post_authentication.h"
#include "app/storage/local_repo.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/screen_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

// The age check as the only route after a sign-in; each sign-out is counted where the session's
// end would replace the stack.
class OstravelleDisclaimerTest : public testing::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    setSignedOutNavigator([this](engine::BuildContext*, SignedOutScreen screen, std::optional<std::string>) {
      ++signOuts;
      EXPECT_EQ(screen, SignedOutScreen::welcome);
    });
    signIn("tok-101", "101");
  }
  // The counting callback captures this fixture, so it is removed before the base class takes the
  // page down.
  void TearDown() override {
    setSignedOutNavigator({});
    ScreenFixture::TearDown();
  }
  // Lets a started sign-out reach its end (the store is cleared first).
  void settle() {
    // The order matters: the loop first runs what the leaving started, then the store's pending
    // writes are awaited, and the last frames draw the result.
    loop.runUntilIdle();
    auto settled = storage::LocalRepo::settle();
    pumpUntil([&] { return settled.isReady(); });
    tester->pumpAndSettle();
  }
  void replaceStack() {
    // Removes every route, the disclaimer with it, and puts a plain text page in their place. The
    // result of the push is not needed, so it is ignored.
    navigatorKey.currentState()->clearStackAndPush(engine::makePageRoute({.builder = [](engine::BuildContext&) {
      return engine::Text("welcome");
    }})).ignore();
    tester->pumpAndSettle();
    settle();
  }

  int signOuts = 0;
};

TEST_F(OstravelleDisclaimerTest, ItsEditionGetsItAfterASignInAndTheOthersHome) {
  config().flavor = Flavors::ostravelle;
  EXPECT_EQ(wait(handlePostAuthenticationFlow())->typeName(), "app::OstravelleLoginDisclaimerScreen");
  config().flavor = Flavors::brightfen;
  EXPECT_EQ(wait(handlePostAuthenticationFlow())->typeName(), "app::Home");
}

TEST_F(OstravelleDisclaimerTest, YesOpensHomeAboveItAndBackReturnsWithoutASignOut) {
  show(OstravelleLoginDisclaimerScreen());
  tester->tap(text("Yes"));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<Home>()));
  EXPECT_EQ(tester->navigator().routes().size(), 2u) << "the disclaimer stays beneath";
  tester->pageBack();
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<OstravelleLoginDisclaimerScreen>()));
  EXPECT_FALSE(tester->exists(byType<Home>()));
  // Taking the disclaimer off the stack counts as leaving it, as the next test shows, so this is
  // what would raise the count if Yes had not been remembered.
  replaceStack();
  EXPECT_EQ(signOuts, 0) << "accepted: leaving later keeps the session";
}

TEST_F(OstravelleDisclaimerTest, LeavingBeforeYesSignsOutOnceWhicheverWay) {
  struct Case {
    const char* way;
    std::function<void()> leave;
  };
  const std::vector<Case> cases = {
      {"No", [&] { tester->tap(text("No")); }},
      {"the back action", [&] { tester->pageBack(); }},
      {"the stack replaced", [&] { replaceStack(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    // The counter belongs to the fixture, not to the case, so it starts again at 0 here. The show
    // below builds a new tester and page for each way of leaving.
    signOuts = 0;
    show(OstravelleLoginDisclaimerScreen());
    c.leave();
    settle();
    EXPECT_EQ(signOuts, 1);
    // The sign-out replaces the stack; that is no second one.
    replaceStack();
    // The count stays at 1 whether the disclaimer was still on the stack, as after No with
    // navigation stubbed out, or already gone, as after the replaced stack.
    EXPECT_EQ(signOuts, 1);
  }
}

}  // namespace
}  // namespace app
