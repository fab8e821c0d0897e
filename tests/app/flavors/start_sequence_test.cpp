/*
 * Calls the steps of the common start one by one: restoring the base URL, reading the version,
 * giving crash reports a user, hooking uncaught errors and initialising the Firebase app. A fake
 * package source, a replaceable user id reader and a log sink stand in for the platform. Futures
 * are read with get only after the fake loop has run until idle, and crash reports are read back
 * as JSON files. Much of this state is process-wide, so the fixture sets it up and puts it back
 * around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/main.h"
#include "engine/core/fake_event_loop.h"
#include "platform/firebase/core/firebase_app.h"
#include "platform/firebase/crashlytics/crashlytics.h"
#include "platform/package_info/fake_package_info.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

using platform::firebase::Crashlytics;

// Parses each file in the folder as one report. A missing folder counts as no reports, because
// directory_iterator would throw on it. The order of the entries is unspecified, so callers must
// not rely on it when there are several.
std::vector<nlohmann::json> reportsIn(const std::filesystem::path& dir) {
  std::vector<nlohmann::json> reports;
  if (!std::filesystem::exists(dir)) return reports;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    reports.push_back(nlohmann::json::parse(std::ifstream(entry.path())));
  return reports;
}

class StartSequenceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The crash reporter writes under the app's data folder; give this process its own.
    ::setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dataHome()); }
  // The process id keeps test programs running at the same time from deleting each other's
  // reports.
  static std::filesystem::path dataHome() {
    return std::filesystem::temp_directory_path() / ("bf-start-" + std::to_string(::getpid()));
  }

  void SetUp() override {
    config_ = &testing::freshBrightfenConfig();
    platform::installPackageInfoSource(packageInfo_);
    // Old reports are removed first, because a test compares exact numbers of reports.
    std::filesystem::remove_all(Crashlytics::instance().reportDir());
    resetErrorHooksForTesting();
    setLogSink([this](const std::string& line) { logged_.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    setLogSink({});
    setUserIdReader({});
    resetErrorHooksForTesting();
    platform::resetPackageInfoSource();
    std::filesystem::remove_all(Crashlytics::instance().reportDir());
    FlavorConfig::resetForTesting();
  }

  engine::FakeEventLoop loop_;
  // Points at the shared configuration. It must be assigned again whenever a fresh one is made, as
  // the version test does for each case.
  FlavorConfig* config_ = nullptr;
  // Shared with the platform layer, so a test can change the version or the failure after the
  // source is installed.
  std::shared_ptr<platform::FakePackageInfo> packageInfo_ = std::make_shared<platform::FakePackageInfo>();
  std::vector<std::string> logged_;
};

TEST_F(StartSequenceTest, RestoreBaseUrlWithoutAliasChangesNothing) {
  // With an empty alias there is no address to go back to, so the linked database and course id
  // have to stay along with the base URL.
  config_->baseUrlAlias = "";
  config_->baseUrl = "http://linked/";
  config_->temporaryFirebaseUrl = "http://linked-db/";
  config_->currentLinkedCourseId = "42";
  restoreBaseUrl();
  EXPECT_EQ(config_->baseUrl, "http://linked/");
  EXPECT_EQ(config_->temporaryFirebaseUrl, "http://linked-db/");
  EXPECT_EQ(config_->currentLinkedCourseId, "42");
}

TEST_F(StartSequenceTest, RestoreBaseUrlPutsTheAliasBackAndAlwaysClearsTheLinkedInstitute) {
  // The two rounds show that the linked values are cleared even when the base URL needs no change.
  for (const std::string before : {"http://linked/", "http://127.0.0.1:1/api/"}) {
    config_->baseUrl = before;  // the second round already equals the alias
    config_->temporaryFirebaseUrl = "http://linked-db/";
    config_->currentLinkedCourseId = "42";
    restoreBaseUrl();
    EXPECT_EQ(config_->baseUrl, config_->baseUrlAlias);
    EXPECT_FALSE(config_->temporaryFirebaseUrl);
    EXPECT_FALSE(config_->currentLinkedCourseId);
  }
}

TEST_F(StartSequenceTest, VersionTextBecomesANumber) {
  struct Case {
    std::string text;
    std::int64_t number;
  };
  // The dots are dropped and the digits joined: 1.10.2 becomes 1102 and 2.0 becomes 20. Empty
  // text, other characters and a number too large for 64 bits give 0.
  for (const Case& c : {Case{"1.2.3", 123}, Case{"1.10.2", 1102}, Case{"2.0", 20}, Case{"", 0}, Case{"1.2.3-beta", 0},
                        Case{"v1.2", 0}, Case{"99999999999999999999", 0}}) {
    // A kept version would be returned again for the next text, so each case begins with a
    // configuration that has none.
    config_ = &testing::freshBrightfenConfig();
    packageInfo_->info.version = c.text;
    auto version = getAppVersion();
    loop_.runUntilIdle();
    EXPECT_EQ(version.get(), c.number) << '"' << c.text << '"';
    EXPECT_EQ(config_->appVersion, c.number);
  }
}

TEST_F(StartSequenceTest, VersionIsReadFromThePlatformOnlyWhileNoneIsKept) {
  packageInfo_->info.version = "1.2.3";
  auto first = getAppVersion();
  loop_.runUntilIdle();
  // This change must go unnoticed: the second call answers 123 from the configuration, and the
  // read count stays at 1.
  packageInfo_->info.version = "9.9.9";
  auto second = getAppVersion();
  loop_.runUntilIdle();
  EXPECT_EQ(first.get(), 123);
  EXPECT_EQ(second.get(), 123);
  EXPECT_EQ(packageInfo_->reads, 1);
}

TEST_F(StartSequenceTest, SetAppVersionReturnsAtOnceAndTheNumberLandsWhenThePlatformAnswers) {
  // Holds the answer back until answerPending. Running the loop in between shows that the version
  // is still unset because the platform has not answered, not because the loop has not run.
  packageInfo_->answerLater = true;
  packageInfo_->info.version = "3.1";
  setAppVersion();
  loop_.runUntilIdle();
  EXPECT_FALSE(config_->appVersion);
  packageInfo_->answerPending();
  loop_.runUntilIdle();
  EXPECT_EQ(config_->appVersion, 31);
  setAppVersion();  // kept: the platform is not asked again
  EXPECT_EQ(packageInfo_->reads, 1);
}

TEST_F(StartSequenceTest, PackageInformationFailureReachesTheCaller) {
  packageInfo_->failure = std::make_exception_ptr(std::runtime_error("no package"));
  auto version = getAppVersion();
  loop_.runUntilIdle();
  EXPECT_THROW(version.get(), std::runtime_error);
  // A failure leaves the version unset and does not store 0, which is the result for unreadable
  // text.
  EXPECT_FALSE(config_->appVersion);
}

TEST_F(StartSequenceTest, CrashReportsCarryTheStoredUserAndTheEmptyIdWhenNobodyIsSignedIn) {
  setUserIdReader([] { return engine::Future<std::string>::ready(""); });
  auto none = setCrashlyticsUser();
  loop_.runUntilIdle();
  // The first call is finished before the reader is replaced, so the two results cannot mix.
  none.get();
  EXPECT_EQ(Crashlytics::instance().userIdentifier(), "");

  setUserIdReader([] { return engine::Future<std::string>::ready("1077"); });
  auto signedIn = setCrashlyticsUser();
  loop_.runUntilIdle();
  signedIn.get();
  EXPECT_EQ(Crashlytics::instance().userIdentifier(), "1077");
}

TEST_F(StartSequenceTest, CrashlyticsUserFailureIsOnlyLogged) {
  setUserIdReader([]() -> engine::Future<std::string> {
    return engine::Future<std::string>::failed(std::make_exception_ptr(std::runtime_error("store closed")));
  });
  auto done = setCrashlyticsUser();
  loop_.runUntilIdle();
  // The reader's failure ends inside setCrashlyticsUser: its future completes normally, so a
  // caller waiting on it can go on.
  EXPECT_NO_THROW(done.get());
  EXPECT_THAT(logged_, ::testing::Contains("Error setting crashlytics user => \n store closed"));
}

TEST_F(StartSequenceTest, UncaughtErrorsAreReportedOnlyAfterTheFirstToolkitError) {
  const auto reports = Crashlytics::instance().reportDir();
  // No handler is installed yet, so this error leaves no report. It is not kept for later either:
  // after the toolkit error there is exactly one report, not two.
  engine::reportUncaughtError(std::make_exception_ptr(std::runtime_error("early async failure")));
  EXPECT_TRUE(reportsIn(reports).empty());

  onFrameworkError({.error = std::make_exception_ptr(std::runtime_error("build failed")),
                    .context = "while building Dashboard",
                    .information = {"the view was Dashboard"},
                    .stackTrace = "#0 build"});
  auto afterFirst = reportsIn(reports);
  ASSERT_EQ(afterFirst.size(), 1u);
  EXPECT_EQ(afterFirst[0]["reason"], "build failed");
  EXPECT_EQ(afterFirst[0]["context"], "while building Dashboard");
  EXPECT_EQ(afterFirst[0]["fatal"], true);

  engine::reportUncaughtError(std::make_exception_ptr(std::runtime_error("late async failure")));
  auto all = reportsIn(reports);
  ASSERT_EQ(all.size(), 2u);
  // Searches both reports, since the folder may list them in either order. The late error was
  // raised without a stack trace, yet its report must contain one.
  const bool lateReported = std::any_of(all.begin(), all.end(), [](const nlohmann::json& r) {
    return r["reason"] == "late async failure" && r["fatal"] == true && !r["stackTrace"].get<std::string>().empty();
  });
  EXPECT_TRUE(lateReported);
}

TEST_F(StartSequenceTest, CommonStartInitialisesTheEditionsFirebaseAppUnderItsAlias) {
  auto start = mainCommon();
  loop_.runUntilIdle();
  EXPECT_NO_THROW(start.get());
  EXPECT_EQ(platform::firebase::FirebaseApp::app("brightfen").options(),
            (platform::firebase::FirebaseOptions{"api-key", "1:0:ios:x", "0", "brightfen-test",
                                                 "http://127.0.0.1:1/rtdb/", "bucket", "app.id"}));
  // Clears the alias so that the second start initialises an app again and does not find the first
  // one.
  platform::firebase::FirebaseApp::resetForTesting();

  config_->firebaseOptions.projectId = "";
  auto broken = mainCommon();
  loop_.runUntilIdle();
  // An empty project id is rejected through the future that mainCommon returns, not by the call
  // itself.
  EXPECT_THROW(broken.get(), std::invalid_argument);
  // TearDown does not reset Firebase apps, so the test does it before the next one runs.
  platform::firebase::FirebaseApp::resetForTesting();
}

}  // namespace
}  // namespace app
