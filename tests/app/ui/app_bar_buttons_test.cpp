/*
 * Checks when the toolbar's notification and search buttons appear and what they open. The
 * switches come from the configuration held in FlavorConfig: a test sets them with holdSwitches(),
 * then showButtons() waits for the store and builds a new bar. Under a DashboardBloc the buttons
 * read the switches again only when a new configuration is announced, so changing the held object
 * is not enough there.
 */
#include "app/ui/app_bar_buttons.h"

#include "app/api/network_helper.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/notifications/notification_history_screen.h"
#include "app/storage/local_repo.h"
#include "engine/views/provider.h"
#include "tests/app/ui/ui_fixture.h"
#include "tests/platform/prefs/temp_home.h"

using namespace engine;

namespace app::testing {
namespace {

// Gives each test its own data home, so no stored configuration from elsewhere can reach the
// buttons.
class AppBarButtonsTest : public UiTest {
 protected:
  // Pending store work needs the tester's loop, so it is finished and the store closed before the
  // base class tears down.
  void TearDown() override {
    auto settled = storage::LocalRepo::settle();
    EXPECT_TRUE(tester.loop().runUntil([&] { return settled.isReady(); }));
    storage::LocalRepo::closeSharedStore();
    UiTest::TearDown();
  }

  // As the start-up's fetch leaves it: held for the run (and stored).
  void holdSwitches(ConfigValue notification, ConfigValue search) {
    ConfigurationModel configuration;
    configuration.sections.TOOLBAR_NOTIFICATION = std::move(notification);
    configuration.sections.TOOLBAR_SEARCH = std::move(search);
    // The configuration is shared as const, so a switch is changed by putting a new object in
    // place, not by editing the held one.
    FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
  }
  // Shows both buttons once the stored configuration can be read.
  void showButtons() {
    // Only the completion of this read matters; its value is dropped.
    auto read = storage::LocalRepo().getConfiguration();
    ASSERT_TRUE(tester.loop().runUntil([&] { return read.isReady(); }));
    read.ignore();
    // An unrelated view comes first so that the buttons of the previous case go away and the next
    // ones start afresh.
    show(Text("fresh bar"));
    show(Row({.children = {UIHelper::buildNotificationButton(), UIHelper::buildSearchButton()}}));
    tester.pump();
  }
  bool shows(const char* key) { return tester.exists(find::byKey(ValueKey<std::string>(key))); }

  testing_support::TempHome home;
};

TEST_F(AppBarButtonsTest, EachButtonFollowsItsOwnSwitchAndHidesInReviewMode) {
  struct Case {
    const char* name;
    ConfigValue notification;
    ConfigValue search;
    bool review;
    bool bell;
    bool magnifier;
  };
  // Only the exact text "1" switches a button on; a missing value or "yes" leaves it hidden.
  // Review mode hides both, whatever the switches say.
  const std::vector<Case> cases = {
      {"both on", "1", "1", false, true, true},
      {"notification off", "0", "1", false, false, true},
      {"search missing", "1", std::nullopt, false, true, false},
      {"anything but 1", "yes", "", false, false, false},
      {"review mode", "1", "1", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holdSwitches(c.notification, c.search);
    // Set in every round, so a case does not inherit the mode of the one before.
    FlavorConfig::instance().testMode = c.review;
    showButtons();
    EXPECT_EQ(shows("toolbar-notification-button"), c.bell);
    EXPECT_EQ(shows("toolbar-search-button"), c.magnifier);
  }
}

TEST_F(AppBarButtonsTest, NothingShowsWithoutAConfiguration) {
  showButtons();
  // Looks for the type and not the keys, so a button under any other key would be noticed as well.
  EXPECT_FALSE(tester.exists(find::byType<IconButton>()));
}

TEST_F(AppBarButtonsTest, TheButtonsOpenTheirScreens) {
  holdSwitches("1", "1");
  showButtons();
  tester.tap(find::byKey(ValueKey<std::string>("toolbar-notification-button")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byType<NotificationHistoryScreen>()));
  EXPECT_TRUE(tester.exists(find::text("Notifications")));
  // The notification screen has to be left first, as the search button belongs to the bar beneath
  // it.
  nav().pop();
  tester.pumpAndSettle();
  tester.tap(find::byKey(ValueKey<std::string>("toolbar-search-button")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Search")));
}

TEST_F(AppBarButtonsTest, UnderTheDashboardOnlyANewConfigurationRebuildsTheButtons) {
  // Declared before the bloc that is given it, so it is destroyed after the bloc.
  NetworkHelper network;
  DashboardBloc bloc{network};
  holdSwitches("0", "0");
  auto read = storage::LocalRepo().getConfiguration();
  ASSERT_TRUE(tester.loop().runUntil([&] { return read.isReady(); }));
  read.ignore();
  show(BlocProvider<DashboardBloc>::value(
      bloc, Row({.children = {UIHelper::buildNotificationButton(), UIHelper::buildSearchButton()}})));
  tester.pump();
  EXPECT_FALSE(shows("toolbar-notification-button"));

  // From here on the held switches say on while the bar was built with them off, so a button
  // appearing too early would show a needless rebuild.
  holdSwitches("1", "1");
  bloc.add(LoadSocialMediaOnDashboard{});  // another signal: no fresh reading
  tester.pumpAndSettle();
  EXPECT_FALSE(shows("toolbar-notification-button"));

  bloc.add(LoadConfiguration{});
  // The new state arrives through the loop, so the test waits for it before pumping frames.
  ASSERT_TRUE(tester.loop().runUntil([&] { return bloc.latestOf<UserConfiguration>() != nullptr; }));
  tester.pumpAndSettle();
  EXPECT_TRUE(shows("toolbar-notification-button"));
  EXPECT_TRUE(shows("toolbar-search-button"));
  // Takes the buttons down while the bloc, a local of this test, still exists.
  show(Text("bar gone"));
}

TEST_F(AppBarButtonsTest, TheCartIsEmptyAndTheCustomBottomBarHasNoButtons) {
  // The cart button must draw neither an icon button nor an image.
  show(Row({.children = {UIHelper::buildCartButton()}}));
  EXPECT_FALSE(tester.exists(find::byType<IconButton>()));
  EXPECT_FALSE(tester.exists(find::byType<Image>()));
  EXPECT_TRUE(UIHelper::getItemsForCustomBottomNavBar().empty());
}

}  // namespace
}  // namespace app::testing
