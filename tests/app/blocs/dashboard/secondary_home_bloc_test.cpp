/*
 * Loads the home tiles through the secondary home bloc against the devserver and checks which of
 * them arrive. Each test sets two test pass switches on a configuration, hands it to a fresh bloc
 * in one load event, then looks at the emitted tiles and mostly also at the purchase flag the load
 * leaves in local storage. The tiles come from the stored app settings, so those are fetched
 * before any load. Review mode is the exception and takes a built-in set.
 */
#include "app/blocs/secondary_home/secondary_home_bloc.h"

#include <gmock/gmock.h>

#include "app/config/default_config.h"
#include "app/models/payments/test_pass_data.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using models::Json;

class SecondaryHomeBlocTest : public testing::DashboardFixture {
 protected:
  void SetUp() override {
    DashboardFixture::SetUp();
    // The fetch stores the settings document that the loads read. A fatal failure here also skips
    // the test body, so no test runs on missing settings.
    ASSERT_TRUE(wait(network.getAppSettings()));
  }

  // Starts from the devserver's configuration and replaces only the two switches. An unset `after`
  // is a different input from an empty one.
  std::shared_ptr<const ConfigurationModel> configurationWith(std::string enabled, std::optional<std::string> after) {
    auto configuration = wait(network.getConfiguration());
    configuration.testPassRemoteConfig.TEST_PASS_ENABLED = std::move(enabled);
    configuration.testPassRemoteConfig.TEST_PASS_TILE_AFTER_PURCHASE = std::move(after);
    return std::make_shared<const ConfigurationModel>(std::move(configuration));
  }

  // The bloc lives for this call only, so cases share local storage but no bloc state.
  std::vector<TileModel> tilesFor(std::shared_ptr<const ConfigurationModel> configuration) {
    SecondaryHomeBloc bloc;
    auto states = statesUntil(bloc, seen<DashboardTilesLoaded>(), LoadDashBoardTiles{std::move(configuration)});
    EXPECT_EQ(states.front(), SecondaryHomeState(SecondaryHomeInitial{})) << "a load starts from the indicator";
    return ofKind<DashboardTilesLoaded>(states).at(0).tiles;
  }

  static bool hasPassTile(const std::vector<TileModel>& tiles) {
    return std::any_of(tiles.begin(), tiles.end(), [](const TileModel& t) { return t.type == TileType::testPass; });
  }
  // The optional keeps "never stored" apart from false: comparing with false fails if the load
  // stored nothing.
  std::optional<bool> mayBuy() { return wait(storage::LocalRepo::getCanPurchaseTestpass()); }
};

TEST_F(SecondaryHomeBlocTest, ThePassTileFollowsThePassAndTheSwitches) {
  struct Case {
    const char* userId;  // the sample's pass: 101 active, 102 paid and expired, 104 unpaid, 105 none
    const char* enabled;
    std::optional<std::string> after;
    bool shown;
    bool mayBuy;
  };
  // Visibility and the right to buy are separate. User 102 may buy in all three rows, yet the tile
  // shows only with `after` at "0"; "1" and an empty text both hide it.
  const std::vector<Case> cases = {
      {"101", "1", std::nullopt, true, false},  {"101", "0", std::nullopt, false, false},
      {"102", "1", "0", true, true},            {"102", "1", "", false, true},
      {"102", "1", "1", false, true},           {"104", "1", "0", true, true},
      {"105", "1", "0", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("user ") + c.userId + ", enabled " + c.enabled + ", after " + c.after.value_or("unset"));
    signIn("tok", c.userId);
    auto tiles = tilesFor(configurationWith(c.enabled, c.after));
    EXPECT_EQ(tiles.size(), c.shown ? 43u : 42u) << "the stored document's tiles, in their order";
    EXPECT_EQ(hasPassTile(tiles), c.shown);
    EXPECT_EQ(mayBuy(), c.mayBuy);
    EXPECT_EQ(tiles.front().title, "Courses");
    EXPECT_TRUE(tiles.front().remote.value_or(false));
  }
  // The table ended with user 105, who has no pass, so 101 signs in and loads again before the
  // stored pass is read.
  signIn("tok", "101");
  tilesFor(configurationWith("1", std::nullopt));
  auto pass = wait(storage::LocalRepo::getTestpassData());
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->id.json(), "9001") << "the checked pass is stored";
}

TEST_F(SecondaryHomeBlocTest, AFailedPassCheckHidesTheTile) {
  // Student 101 holds an active pass that shows the tile in the first test, so the missing tile
  // comes from the failed check.
  server.faults().set("/testpass/get/test_pass_subscription_list", {devserver::FaultKind::Envelope, 500, "down"});
  auto tiles = tilesFor(configurationWith("1", "0"));
  EXPECT_FALSE(hasPassTile(tiles));
  EXPECT_EQ(mayBuy(), false);
}

TEST_F(SecondaryHomeBlocTest, ReviewModeShowsTheBuiltInSetWithoutPaidTilesOrThePass) {
  auto configuration = configurationWith("1", "0");
  // Switched on after the configuration was fetched, so only the load itself runs in review mode.
  config().testMode = true;
  auto tiles = tilesFor(configuration);
  ASSERT_FALSE(tiles.empty());
  EXPECT_FALSE(hasPassTile(tiles));
  for (const auto& tile : tiles) {
    EXPECT_FALSE(tile.remote.value_or(false));
    EXPECT_TRUE(tile.screen) << tile.title;
    EXPECT_THAT(DefaultConfig::paidTiles(), ::testing::Not(::testing::Contains(tile.type))) << tile.title;
  }
  EXPECT_EQ(mayBuy(), false);
}

TEST_F(SecondaryHomeBlocTest, AnUnreadableDocumentGivesAnEmptyList) {
  // Replaces the settings fetched in SetUp. The pass is switched off below so that its tile cannot
  // fill the list.
  storage::LocalRepo().setAppSettingsJsonData(R"({"tiles": [{"type": 5}]})");
  EXPECT_TRUE(tilesFor(configurationWith("0", std::nullopt)).empty()) << "one bad tile empties the list";
}

}  // namespace
}  // namespace app
