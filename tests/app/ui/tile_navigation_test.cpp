/*
 * Runs DefaultConfig::handleTilesNavigation for a table of tiles and checks how many routes are
 * left, which marked screen was pushed and which message shows. Each case first sets the
 * external-link switch in the shared FlavorConfig, then opens its tile from a home page. On the
 * way out the local store is settled and closed before the base fixture resets the configuration.
 */
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/home/screen_router/screen_router.h"
#include "app/storage/local_repo.h"
#include "tests/app/marked_screen.h"
#include "tests/app/ui/ui_fixture.h"
#include "tests/platform/prefs/temp_home.h"

using namespace engine;

namespace app::testing {
namespace {

class TileNavigationTest : public UiTest {
 protected:
  void TearDown() override {
    auto settled = storage::LocalRepo::settle();
    EXPECT_TRUE(tester.loop().runUntil([&] { return settled.isReady(); }));
    storage::LocalRepo::closeSharedStore();
    UiTest::TearDown();
  }
  // Starts from a new ConfigurationModel on each call, so nothing set for an earlier case is
  // carried over. Call it before open().
  void openTilesInExternal(const char* value) {
    ConfigurationModel configuration;
    configuration.basicRemoteConfig.OPEN_TILE_URL_IN_EXTERNAL = value;
    FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
  }
  // Runs the tile's navigation from the home page and lets it finish.
  void open(const TileModel& tile) {
    show(Text("home"));
    auto done = capture(DefaultConfig::handleTilesNavigation(contextOf(find::text("home")), tile));
    // Pumping inside the condition keeps frames coming while the future is pending. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(tester.loop().runUntil([&] {
      tester.pump();
      return *done;
    }));
    tester.pumpAndSettle();
  }
  const MarkedScreen* markedOnTop() {
    auto found = tester.all(find::byType<MarkedScreen>());
    return found.empty() ? nullptr : dynamic_cast<const MarkedScreen*>(&found.back()->view());
  }

  testing_support::TempHome home;
};

TileModel tileOf(TileType type, bool remote) {
  TileModel tile;
  tile.title = "Tile";
  tile.type = type;
  tile.remote = remote;
  return tile;
}

TEST_F(TileNavigationTest, EachKindOfTileOpensWhatTheMapGivesIt) {
  struct Case {
    const char* name;
    TileModel tile;
    const char* external;
    // The home route is counted, so 1 means that nothing was pushed.
    std::size_t routes;             // after the tap
    const char* pushed = nullptr;  // the screen pushed, if any
    const char* message = nullptr;
  };
  TileModel ownScreen = tileOf(TileType::notes, false);
  ownScreen.screen = std::make_shared<MarkedScreen>("NotesScreen", "Notes");
  TileModel emptyLink = tileOf(TileType::webview, true);
  // The last case ends with 2 routes but names no screen, because the route it pushes holds no
  // MarkedScreen.
  const std::vector<Case> cases = {
      {"a tile's own screen", ownScreen, "0", 2, "NotesScreen"},
      {"a tile without a screen", tileOf(TileType::notes, false), "0", 1},
      {"market news", tileOf(TileType::marketNews, true), "0", 1},
      {"empty link opened outside", emptyLink, "1", 1, nullptr, "No URL found"},
      {"empty link in the app", emptyLink, "0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openTilesInExternal(c.external);
    open(c.tile);
    EXPECT_EQ(routeCount(), c.routes);
    const MarkedScreen* pushed = markedOnTop();
    if (c.pushed) {
      ASSERT_TRUE(pushed);
      EXPECT_EQ(pushed->name, c.pushed);
    } else {
      EXPECT_FALSE(pushed);
    }
    if (c.message) EXPECT_TRUE(tester.exists(find::text(c.message)));
    // Back to the home route alone, since the next case compares an absolute route count.
    while (routeCount() > 1) {
      nav().pop();
      tester.pumpAndSettle();
    }
  }
}

}  // namespace
}  // namespace app::testing
