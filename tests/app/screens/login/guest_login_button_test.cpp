/*
 * Shows the guest button alone on a page and feeds it two inputs, a single answer on whether the
 * version matches and a stream of switch values, to check when it appears. The other two tests tap
 * it, with the right and then a wrong review password, and look at the route stack, the config
 * flags and the stored user. The inputs are installed before a test shows the button, and each
 * helper that feeds one drains the loop and draws a frame before the test looks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/screens/home/home.h"
#include "app/screens/login/guest_login_button.h"
#include "app/storage/local_repo.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/screen_fixture.h"
#include "tests/app/screens/login/sign_in_screens.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;
using platform::firebase::DatabaseEvent;
using platform::firebase::DataSnapshot;

// The button on a page of its own, with the two switches in the test's hands and the sign-in
// against the devserver (whose review account the sample settings name).
class GuestLoginButtonTest : public testing::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    setGuestLoginSwitchesForTesting(GuestLoginSwitches{
        .versionMatches = [this] { return version.future(); },
        .buttonSwitch = [this] { return buttonSwitch.stream(); },
    });
  }
  // The base class destroys the view tester first, so the button is gone before its switches are.
  // The switches capture this fixture and so must not stay installed after it.
  void TearDown() override {
    ScreenFixture::TearDown();
    setGuestLoginSwitchesForTesting(std::nullopt);
  }

  void show() { ScreenFixture::show(engine::Scaffold({.body = GuestLoginButton()})); }
  // Wraps the value as a database event would carry it. The loop has to run for the event to reach
  // the button, and the frame has to be drawn for the finder to see the change.
  void switchTo(nlohmann::ordered_json value) {
    buttonSwitch.add(DatabaseEvent{.snapshot = DataSnapshot("guest_login", std::make_shared<const platform::firebase::DbJson>(std::move(value)))});
    loop.runUntilIdle();
    tester->pump();
  }
  // Each test calls this once, as the future behind it takes a single answer.
  void answerVersion(bool matches) {
    version.complete(matches);
    loop.runUntilIdle();
    tester->pump();
  }
  bool shown() { return tester->exists(text("Continue as Guest")); }

  engine::Completer<bool> version;
  engine::StreamController<DatabaseEvent> buttonSwitch = engine::StreamController<DatabaseEvent>::broadcast();
  testing::RequestLog log;
};

TEST_F(GuestLoginButtonTest, ShownOnlyForTheGuestVersionWhileTheSwitchReadsOne) {
  show();
  switchTo("1");
  EXPECT_FALSE(shown()) << "nothing until the version answer is in";
  answerVersion(true);
  struct Case {
    const char* name;
    nlohmann::ordered_json value;
    bool shown;
  };
  // The cases run in order on one button, so each starts from what the last one left. Text 0 must
  // hide a button that text 1 showed, number 1 must bring it back, and a boolean true after the
  // absent value must leave it hidden. The last case proves that hiding is not final.
  for (const auto& c : {Case{"text 1", "1", true}, Case{"text 0", "0", false}, Case{"number 1", 1, true},
                        Case{"absent", nullptr, false}, Case{"true", true, false}, Case{"back to 1", "1", true}}) {
    SCOPED_TRACE(c.name);
    switchTo(c.value);
    EXPECT_EQ(shown(), c.shown);
  }
}

TEST_F(GuestLoginButtonTest, AnotherVersionNeverShowsIt) {
  show();
  answerVersion(false);
  switchTo("1");
  EXPECT_FALSE(shown());
}

TEST_F(GuestLoginButtonTest, TapSignsInWithTheReviewAccountInGuestAndTestModeAndOpensHomeAlone) {
  show();
  answerVersion(true);
  switchTo("1");
  ASSERT_TRUE(shown());
  tester->tap(text("Continue as Guest"));
  ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(byType<Home>()); }));
  // The page that held the button is gone from the stack, so there is nothing to go back to from
  // Home.
  EXPECT_EQ(tester->navigator().routes().size(), 1u);
  EXPECT_TRUE(config().guestMode);
  EXPECT_TRUE(config().testMode);
  EXPECT_EQ(wait(storage::LocalRepo().isGuestUser()), std::optional<bool>(true));
  EXPECT_EQ(wait(storage::LocalRepo().getUserId()), "900");
}

TEST_F(GuestLoginButtonTest, RefusedSignInLeavesTheStudentWhereTheyAre) {
  // Only the password of the current settings is changed, and it is installed before the tap, so
  // the devserver refuses an otherwise normal sign-in.
  auto settings = EditionSettings::current();
  settings.reviewAccount.password = "wrong";
  EditionSettings::install(settings);
  show();
  answerVersion(true);
  switchTo("1");
  tester->tap(text("Continue as Guest"));
  ASSERT_TRUE(loop.runUntil([&] { return log.logged("Guest login failed"); }));
  // The log line may come before the rest of the failure handling, so the loop is drained before
  // the checks that nothing changed.
  loop.runUntilIdle();
  tester->pump();
  EXPECT_TRUE(shown());
  EXPECT_FALSE(tester->exists(byType<Home>()));
  EXPECT_FALSE(config().guestMode);
  // An empty optional means that no guest flag was stored at all, which differs from a stored
  // false.
  EXPECT_EQ(wait(storage::LocalRepo().isGuestUser()), std::nullopt);
}

}  // namespace
}  // namespace app
