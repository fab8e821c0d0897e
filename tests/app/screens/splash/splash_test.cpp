/*
 * Runs the app's start-up through the splash screen, with replaced steps, stored data and server
 * faults deciding how the start ends. A start that succeeds must hold the splash for 1500 ms and
 * then put its target in the splash's place as the sole route; one that fails must stay put with
 * its message and a way to retry. The two expect helpers start the app themselves, so a test
 * prepares its session, steps and faults before calling them. Screen time moves by explicit pumps,
 * while the start-up's progress is followed through its logged events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/screens/home/home.h"
#include "app/screens/opening/pemblosar_style_opening.h"
#include "app/screens/splash/splash.h"
#include "devserver/faults.h"
#include "tests/app/mirelo/root_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;
using namespace std::chrono_literals;

class SplashTest : public testing::RootFixture {
 protected:
  // Has to finish before the app starts: the stored sign-in is what turns the start towards Home
  // instead of the opening.
  void storeSession() {
    models::SignInData user;
    user.userid = "7";
    user.token = "token-7";
    user.name = "Asha";
    wait(storage::LocalRepo().setUserData(user));
  }
  bool onSplash() { return tester->exists(byType<Splash>()); }

  void expectLeadsOnTo(const engine::Finder& target) {
    startApp();
    waitFor("settings end");

    // The settings are done by now, so the splash duration alone holds the app back. The two pumps
    // pin it from both sides: nothing at 1499 ms, the target at 1499 + 1 = 1500 ms.
    tester->pump(1499ms);
    EXPECT_TRUE(onSplash());
    EXPECT_FALSE(tester->exists(target));

    tester->pump(1ms);
    tester->pumpAndSettle();
    EXPECT_TRUE(tester->exists(target));
    // A splash merely covered by the next screen would be offstage and missed by a plain search.
    // With the route count of 1, this shows it was replaced.
    EXPECT_FALSE(tester->exists(byType<Splash>().includingOffstage()));
    EXPECT_EQ(tester->navigator().routes().size(), 1u);
    tester->pageBack();
    tester->pumpAndSettle();
    EXPECT_TRUE(tester->exists(target)) << "the back action cannot return to the splash";
  }

  // Start-up failed and says so: the message stays on the splash with the way to try again.
  void expectFailureShownOnce() {
    startApp();
    // Start-up can end in three ways here: settings that answered, settings that failed, or a
    // configuration that failed. A failing ASSERT returns from this helper alone and does not end
    // the calling test.
    ASSERT_TRUE(loop.runUntil([&] { return logged("settings end") || logged("settings failed") || logged("configuration failed"); }));
    tester->pump();
    EXPECT_EQ(tester->count(text("App initialization failed.")), 1u);

    // Far beyond the 1500 ms that a good start needs, so a splash that led on in spite of the
    // failure would be noticed.
    tester->pump(10s);
    tester->pumpAndSettle();
    EXPECT_TRUE(onSplash()) << "the splash stays";
    EXPECT_EQ(tester->navigator().routes().size(), 1u);
    EXPECT_EQ(tester->count(text("App initialization failed.")), 1u) << "still there to be read";
    EXPECT_TRUE(tester->exists(text("Retry")));
  }
};

TEST_F(SplashTest, ConfigurationAndCoursesRunTogetherThenTheSettings) {
  // The course refresh is held open, so the order shows while both are in flight.
  auto courses = std::make_shared<engine::Completer<void>>();
  // The step holds its own share of the completer, and it must be in place before installSteps and
  // startApp.
  steps.myCourses = [courses] { return courses->future(); };
  installSteps();
  startApp();

  // With the courses still open, the configuration can only get to its end if it does not wait for
  // them.
  waitFor("configuration end");
  ASSERT_TRUE(logged("courses start"));
  EXPECT_LT(indexOf("courses start"), indexOf("configuration end"));
  EXPECT_FALSE(logged("settings start")) << "the settings wait for the course refresh";

  courses->complete();
  waitFor("settings end");
  EXPECT_GT(indexOf("settings start"), indexOf("courses end"));
  EXPECT_GT(indexOf("settings start"), indexOf("configuration end"));
  EXPECT_TRUE(config().remoteAppConfig) << "the configuration was applied";
}

// Each case is its own app run: the start-up happens once per process run of the root view.
TEST_F(SplashTest, SignedOutStudentReachesTheOpeningAfterTheSplashDuration) {
  expectLeadsOnTo(byType<PemblosarStyleOpening>());
}

TEST_F(SplashTest, StoredSessionReachesHomeAfterTheSplashDuration) {
  storeSession();
  expectLeadsOnTo(byType<Home>());
}

TEST_F(SplashTest, SettingsAnswerNoSaysSoOnceAndStays) {
  // The step completes without an error but answers false, which has to count as a failed start as
  // well.
  steps.appSettings = [] { return engine::Future<bool>::ready(false); };
  installSteps();
  expectFailureShownOnce();
}

TEST_F(SplashTest, RefusedSettingsSayTheSame) {
  server.faults().set("/api/get/appsettingsurlv2", {FaultKind::Envelope, 500});
  expectFailureShownOnce();
}

TEST_F(SplashTest, RefusedConfigurationSaysTheSame) {
  server.faults().set("/api/get/configuration", {FaultKind::Envelope, 503});
  expectFailureShownOnce();
}

TEST_F(SplashTest, ConfigurationThatNeverAnswersDoesNotSpinForEver) {
  // The read limit of 300 ms ends the wait for a held-back answer. It is set on the shared client
  // before the helper starts the app.
  platform::HttpClient::shared().setDefaultTimeouts({.connect = 2000ms, .read = 300ms});
  server.faults().set("/api/get/configuration", {.kind = FaultKind::Slow});
  expectFailureShownOnce();
}

TEST_F(SplashTest, RetryAfterTheBackEndIsBackLeadsOnWithoutARestart) {
  server.faults().set("/api/get/configuration", {FaultKind::Envelope, 503});
  expectFailureShownOnce();
  // The faults go before the tap, so the second attempt meets a working server within the same app
  // run.
  server.faults().clearAll();
  tester->tap(text("Retry"));
  tester->pump();
  EXPECT_FALSE(tester->exists(text("App initialization failed."))) << "gone while it tries again";
  waitFor("settings end");
  tester->pump(1500ms);
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<PemblosarStyleOpening>()));
  EXPECT_EQ(tester->navigator().routes().size(), 1u);
}

TEST_F(SplashTest, DamagedStoreIsKeptAsideTheStudentToldOnceAndTheAppGoesOn) {
  const auto dir = dataHome / "brightfen";
  std::filesystem::create_directories(dir);
  // 4096 bytes of 'x' lack the header of an SQLite file, so the store cannot be opened as a
  // database. The file must exist before the app starts.
  std::ofstream(dir / "preferences.sqlite3", std::ios::binary) << std::string(4096, 'x');
  const auto notice = text("Your saved data could not be read, so the app has started afresh.");
  startApp();
  waitFor("settings end");
  EXPECT_EQ(tester->count(notice), 0u) << "not on the splash, which is about to go";

  tester->pump(1500ms);
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<PemblosarStyleOpening>())) << "not stuck on the splash";
  // On the opening screen, for the usual time of a message.
  EXPECT_EQ(tester->count(notice), 1u);
  tester->pump(3s);
  tester->pumpAndSettle();
  EXPECT_EQ(tester->count(notice), 0u);
  int keptAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("preferences.sqlite3.damaged-")) ++keptAside;
  EXPECT_EQ(keptAside, 1);
}

TEST_F(SplashTest, PackageNameIsFilledOnlyWhenEmpty) {
  packageInfo->info.packageName = "app.installed";
  config().packageName = "";
  startApp();
  loop.runUntilIdle();
  EXPECT_EQ(config().packageName, "app.installed");

  tester.reset();
  config().packageName = "app.edition";
  // Called directly rather than through a second start. A name that is already set wins over the
  // installed one.
  wait(setPackageName());
  EXPECT_EQ(config().packageName, "app.edition");
}

}  // namespace
}  // namespace app
