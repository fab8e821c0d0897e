/*
 * Checks how the home tiles are chosen and ordered: the local configuration removes switched-off
 * tiles and sets the folder filters, sorting applies the edition's sequence and the review mode,
 * and a last step turns the map into a list. The tests build small tile maps by kind and compare
 * the resulting sequence of kinds. Sorting depends on the shared FlavorConfig, so the fixture
 * creates it for each test.
 */
#include "app/helpers/app_settings_helper.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/config/flavor_config.h"
#include "app/models/tiles/paid_tiles.h"

namespace app {
namespace {

// The title is the kind's document name, such as "NOTES", so a test can tell an untouched tile
// from one that was replaced. The map keeps the order in which kinds are set.
TileMap mapOf(const std::vector<TileType>& types) {
  TileMap tiles;
  for (TileType type : types) tiles.set(type, TileModel::builtIn(typeName(type), type, nullptr));
  return tiles;
}

// FlavorConfig is one shared instance for the process. Resetting it after each test keeps a custom
// tile sequence set in one test from changing the order seen in another.
class AppSettingsHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { FlavorConfig::create({}); }
  void TearDown() override { FlavorConfig::resetForTesting(); }
};

TEST_F(AppSettingsHelperTest, LocalConfigurationPrunesAndSetsTheFolderFilters) {
  TileMap tiles = mapOf({TileType::audio, TileType::folderCourses, TileType::folderFilter2, TileType::notes,
                         TileType::categorizedCourses, TileType::stockTracker, TileType::marketNews,
                         TileType::freeTests, TileType::downloads, TileType::testMaker, TileType::recentActivity,
                         TileType::testPass});
  SecondaryHomeConfig config;
  config.folderFilter2Title = "Mains";
  config.folderFilter2ExamId = "22";
  config.showMarketNews = true;

  AppSettingsHelper::handleLocalTileConfiguration(config, tiles);

  // Seven of the twelve tiles are removed and five stay in their order. folderFilter2 is replaced
  // where it stood, while the three missing filters are appended at the end, which gives eight.
  EXPECT_EQ(tiles.types(),
            (std::vector<TileType>{TileType::folderCourses, TileType::folderFilter2, TileType::notes,
                                   TileType::marketNews, TileType::testPass, TileType::folderFilter1,
                                   TileType::folderFilter3, TileType::folderFilter4}));
  const TileModel* replaced = tiles.find(TileType::folderFilter2);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->title, "Mains");
  EXPECT_EQ(replaced->type, TileType::folderFilter2);
  EXPECT_FALSE(replaced->isGradient);
  EXPECT_EQ(tiles.find(TileType::folderFilter4)->title, config.folderFilter4Title);

  // showMarketNews is left at its default here, so marketNews is dropped, whereas the first part
  // had to turn it on to keep it. folderCourses goes because its flag is now false.
  SecondaryHomeConfig allOn;
  allOn.showCategorizedCourses = true;
  allOn.showFolderCourses = false;
  allOn.showStockTracker = true;
  allOn.showFreeTests = true;
  TileMap more = mapOf({TileType::folderCourses, TileType::categorizedCourses, TileType::stockTracker,
                        TileType::freeTests, TileType::marketNews});
  AppSettingsHelper::handleLocalTileConfiguration(allOn, more);
  EXPECT_EQ(more.types(), (std::vector<TileType>{TileType::categorizedCourses, TileType::stockTracker,
                                                 TileType::freeTests, TileType::folderFilter1, TileType::folderFilter2,
                                                 TileType::folderFilter3, TileType::folderFilter4}));
}

TEST_F(AppSettingsHelperTest, ReviewModeDropsThePaidTiles) {
  const TileMap tiles = mapOf({TileType::notes, TileType::paidCourses, TileType::pc3Filter8, TileType::workshops,
                               TileType::freeTests});
  // The second argument is the review mode. It drops paidCourses, pc3Filter8 and workshops, and
  // leaves the other two in place.
  EXPECT_EQ(AppSettingsHelper::sortAndFilterTiles(tiles, true).types(),
            (std::vector<TileType>{TileType::notes, TileType::freeTests}));
  // With no custom sequence the map's own order stays: notes remains ahead of freeTests. Once a
  // sequence is set, as in the next test, the remaining tiles are sorted by index and freeTests
  // comes first.
  EXPECT_EQ(AppSettingsHelper::sortAndFilterTiles(tiles, false).types(), tiles.types());
  EXPECT_EQ(paidTiles.size(), 22u);
}

TEST_F(AppSettingsHelperTest, TheEditionsSequenceComesFirstThenTheKindsByIndex) {
  // Lists folderFilter3 before folderFilter1, against their order in the map below, so the result
  // shows that the sequence decides.
  FlavorConfig::instance().customTileSequence = {TileType::folderFilter3, TileType::folderFilter1};
  const TileMap tiles = mapOf({TileType::notes, TileType::folderFilter1, TileType::freeTests, TileType::audio,
                               TileType::folderFilter3});
  const TileMap sorted = AppSettingsHelper::sortAndFilterTiles(tiles, false);
  EXPECT_EQ(sorted.types(), (std::vector<TileType>{TileType::folderFilter3, TileType::folderFilter1,
                                                   TileType::audio, TileType::freeTests, TileType::notes}));
  EXPECT_EQ(sorted.find(TileType::notes)->title, "NOTES");

  // The list keeps the order of the sorted map. Five entries also show that this step does not
  // prune audio and freeTests, as handleLocalTileConfiguration would with a default configuration.
  const auto list = AppSettingsHelper::prepareAdditionalTiles(sorted, SecondaryHomeConfig{}, false);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list.front().type, TileType::folderFilter3);
  EXPECT_EQ(list.back().type, TileType::notes);
}

}  // namespace
}  // namespace app
