/*
 * Mounts the app's home shell in a simulated window on a fake event loop, for tests that drive it
 * by taps and read back what is shown. SetUp points the store at a new folder and swaps the
 * start-up services and the signed-out navigation for test versions. A test then prepares the
 * configuration or the store and calls showHome, which must come before the helpers that use
 * tester or navigatorKey. TearDown closes the view while the store is still open, waits for
 * pending writes and then resets the shared settings.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/downloads/download_cubits.h"
#include "app/blocs/feed/feed_bloc.h"
#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/blocs/secondary_home/secondary_home_bloc.h"
#include "app/blocs/timetable_video/timetable_video_bloc.h"
#include "app/screens/video_timetable/video_timetable.h"
#include "app/screens/purchases/my_purchases.h"
#include "app/screens/feed/feed.h"
#include "app/screens/refer_and_earn/refer_and_earn_screen.h"
#include "app/screens/chat/chat_screen.h"
#include "app/screens/dashboard/dashboard.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/helpers/page_route.h"
#include "app/helpers/session_rules.h"
#include "app/screens/home/home.h"
#include "app/screens/home/home_start_up.h"
#include "app/screens/opening/welcome_screen.h"
#include "app/storage/local_repo.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/global_key.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/config/test_edition.h"
#include "tests/app/firebase/offline_database_app.h"

namespace app::testing {

// The home shell as the root view shows it: under the account bloc, in the app's navigation,
// with an empty store in a temporary folder and the start-up services replaced by a log.
class HomeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep parallel runs and neighbouring tests out of one
    // another's folders.
    dataHome = std::filesystem::temp_directory_path() /
               ("bf-home-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by an interrupted run is removed first.
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    freshBrightfenConfig();
    installOfflineDatabaseApp();
    setHomeStartStepsForTesting(loggedSteps(started));
    // As the root view does: a finished session replaces every route with its screen.
    setSignedOutNavigator([key = navigatorKey](engine::BuildContext*, SignedOutScreen screen, std::optional<std::string>) {
      // The key is looked up at the moment of the call, so a session that ends while no navigator
      // is mounted is ignored.
      if (auto* navigator = key.currentState())
        moveTo(navigator->context(), screen == SignedOutScreen::welcome ? customWelcomeScreen() : openingScreen(),
               {.clearRoute = true});
    });
  }

  void TearDown() override {
    // The view goes first, while the store it may still write to is open; the settle below then
    // covers those last writes.
    tester.reset();
    setHomeStartStepsForTesting(std::nullopt);
    setSignedOutNavigator({});
    auto settled = storage::LocalRepo::settle();
    // EXPECT rather than ASSERT: after a timeout the store is still closed and the configuration
    // is still reset for the next test.
    EXPECT_TRUE(loop.runUntil([&] { return settled.isReady(); }));
    storage::LocalRepo::closeSharedStore();
    std::filesystem::remove_all(dataHome);
    FlavorConfig::resetForTesting();
  }

  // Builds a full set of steps that append their name to the log and finish at once. A test can
  // replace single members of the result to run one real step among logged ones.
  static HomeStartSteps loggedSteps(std::shared_ptr<std::vector<std::string>> log) {
    auto step = [log](std::string name) {
      // The generic parameters let one lambda fit steps with different signatures, such as
      // manageUserLogin with its BuildContext*. The shared log is captured by value, so it stays
      // alive as long as a step does.
      return [log, name](auto&&...) {
        log->push_back(name);
        return engine::Future<void>::ready();
      };
    };
    return {.subscribeToMainTopic = step("mainTopic"),
            .checkLatestVersion = step("latestVersion"),
            .checkForGuestUser = step("guestCheck"),
            .checkForTestUser = step("testCheck"),
            .firebaseLogin = step("firebaseLogin"),
            .setCrashlyticsUser = step("crashlyticsUser"),
            .manageUserLogin = step("oneDeviceRule")};
  }

  // A second call replaces the first view: the assignment destroys the old tester before pumpView
  // mounts the new tree, so navigatorKey is not in two trees at once.
  void showHome(engine::Size window = {400, 800}) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = window});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<AuthenticationBloc>({.create = [this](engine::BuildContext&) {
                         auto bloc = std::make_shared<AuthenticationBloc>(NetworkHelper());
                         // A borrowed pointer for tests that send events themselves; the provider
                         // holds the bloc, so it is usable while this view is up.
                         authBloc = bloc.get();
                         return bloc;
                       }}),
                       engine::BlocProvider<DashboardBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<DashboardBloc>(NetworkHelper());
                       }}),
                       engine::BlocProvider<PaidCoursesBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<PaidCoursesBloc>(NetworkHelper());
                       }}),
                       engine::BlocProvider<SecondaryHomeBloc>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<SecondaryHomeBloc>(); }}),
                       engine::BlocProvider<TimetableVideoBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<TimetableVideoBloc>(NetworkHelper());
                       }}),
                       engine::BlocProvider<FeedBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<FeedBloc>(NetworkHelper());
                       }}),
                       engine::BlocProvider<DownloadedVideosCubit>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<DownloadedVideosCubit>(); }}),
                       engine::BlocProvider<DownloadedPdfsCubit>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<DownloadedPdfsCubit>(); }}),
                       engine::BlocProvider<DownloadProgressCubit>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<DownloadProgressCubit>(); }})},
         .child = engine::Application({.navigatorKey = navigatorKey, .home = Home()})}));
    tester->pumpAndSettle();
  }

  static engine::Key key(const std::string& name) { return engine::ValueKey<std::string>(name); }
  // Finds a page by its title. The titles listed here are matched by screen type, since the same
  // words may also stand in the bar or the drawer; other titles fall back to a text search.
  static engine::Finder page(const std::string& title) {
    if (title == "Downloads") return engine::find::byType<Downloads>();
    if (title == "Chats") return engine::find::byType<ChatScreen>();
    if (title == "Purchases") return engine::find::byType<MyPurchases>();
    if (title == "Refer and Earn") return engine::find::byType<ReferAndEarnScreen>();
    if (title == "Recent Updates") return engine::find::byType<Feed>();
    if (title == "Live Classes") return engine::find::byType<VideoTimetable>();
    return engine::find::text(title);
  }
  static engine::Finder dashboard() { return engine::find::byType<Dashboard>(); }

  // The bar's labels, left to right.
  std::vector<std::string> barLabels() const {
    std::vector<std::string> labels;
    for (auto* element : tester->all(engine::descendantOf(engine::find::byKey(key("home-bottom-bar")),
                                                          engine::find::byType<engine::Text>())))
      labels.push_back(*engine::shownText(*element));
    return labels;
  }

  void tapBarItem(const std::string& label) {
    // A page may show the same word as its title, so the tap is limited to the bar's own label.
    tester->tap(engine::descendantOf(engine::find::byKey(key("home-bottom-bar")), engine::find::text(label)));
    tester->pumpAndSettle();
  }

  // Opens the drawer and waits for its entries (they follow the stored configuration).
  void openDrawer() {
    tester->tap(engine::find::byKey(key("home-drawer-button")));
    waitForDrawerEntries();
  }

  // Also serves drawers opened without the home button. A failed ASSERT leaves this helper, but
  // the calling test goes on to its own checks.
  void waitForDrawerEntries() {
    tester->pumpAndSettle();
    const auto loadingEntries = engine::descendantOf(engine::find::byType<engine::Drawer>(),
                                                     engine::find::byType<engine::CircularProgressIndicator>());
    // The entries count as loaded once the drawer's progress indicator is gone.
    ASSERT_TRUE(tester->pumpUntil([&] { return !tester->exists(loadingEntries); }));
    // The links at the bottom come from the store too.
    auto settled = storage::LocalRepo::settle();
    ASSERT_TRUE(loop.runUntil([&] { return settled.isReady(); }));
    // Callbacks posted by the finished reads run before the last pump, which then builds the links
    // from their results.
    loop.runUntilIdle();
    tester->pumpAndSettle();
  }

  // 1 is the home shell alone, 2 is one page on top of it. Needs a mounted navigator.
  std::size_t routeCount() const { return navigatorKey.currentState()->routes().size(); }

  // Declared before tester so that it outlives it: members are destroyed in reverse order, and the
  // tester runs on this loop.
  engine::FakeEventLoop loop;
  std::filesystem::path dataHome;
  // Names of the start-up steps in the order they ran; it keeps growing when a test shows a second
  // home.
  std::shared_ptr<std::vector<std::string>> started = std::make_shared<std::vector<std::string>>();
  engine::GlobalKey<engine::NavigatorState> navigatorKey;
  // Null until the provider has created the bloc.
  AuthenticationBloc* authBloc = nullptr;
  std::unique_ptr<engine::ViewTester> tester;
};

}  // namespace app::testing
