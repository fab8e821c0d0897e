/*
 * Checks how tiles are filtered by audience and how the current audience is worked out from the
 * configuration flags. The first test applies rules keyed by tile type to a fixed list and
 * compares the types that remain, in order. The second switches flags on one after another and
 * reads the audience after each.
 */
#include "app/config/tile_visibility_rules.h"

#include <gtest/gtest.h>

#include "app/models/tiles/tile_model.h"
#include "tests/app/config/test_edition.h"

namespace app::models {
namespace {

std::vector<TileType> typesOf(const std::vector<TileModel>& tiles) {
  std::vector<TileType> types;
  for (const auto& tile : tiles) types.push_back(tile.type);
  return types;
}

TEST(TileVisibilityRulesTest, RulesHideTheirKindsOnlyForTheirAudiencesAndKeepTheOrder) {
  const std::vector<TileModel> tiles = {TileModel::builtIn("Store", TileType::store, nullptr),
                                        TileModel::builtIn("Notes", TileType::notes, nullptr),
                                        TileModel::builtIn("Tests", TileType::tests, nullptr)};
  TileVisibilityRules rules;
  // Without rules nothing is hidden, even for a guest.
  EXPECT_EQ(typesOf(rules.apply(tiles, TileAudience::guest)), typesOf(tiles));

  // The store is hidden from guests and testers, and tests from students. Notes has no rule, so it
  // stays for all three audiences.
  rules.byType[TileType::store] = {.hiddenFor = {TileAudience::guest, TileAudience::tester}};
  rules.byType[TileType::tests] = {.hiddenFor = {TileAudience::student}};
  struct Case {
    TileAudience audience;
    std::vector<TileType> shown;
  };
  for (const auto& c : std::vector<Case>{{TileAudience::student, {TileType::store, TileType::notes}},
                                         {TileAudience::guest, {TileType::notes, TileType::tests}},
                                         {TileAudience::tester, {TileType::notes, TileType::tests}}}) {
    SCOPED_TRACE(static_cast<int>(c.audience));
    EXPECT_EQ(typesOf(rules.apply(tiles, c.audience)), c.shown);
  }
}

TEST(TileVisibilityRulesTest, AGuestSessionCountsAsAGuestEvenWithTheTesterFlag) {
  auto& config = app::testing::freshBrightfenConfig();
  EXPECT_EQ(currentTileAudience(), TileAudience::student);
  config.testMode = true;
  EXPECT_EQ(currentTileAudience(), TileAudience::tester);
  // testMode is still on at this point, so the result shows that guestMode takes precedence over
  // it.
  config.guestMode = true;
  EXPECT_EQ(currentTileAudience(), TileAudience::guest);
  FlavorConfig::resetForTesting();
}

}  // namespace
}  // namespace app::models
