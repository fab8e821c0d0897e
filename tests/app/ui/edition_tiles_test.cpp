#include <set>

#include "app/config/flavor_config.h"
#include "app/ui/dashboard_tiles_builder.h"
#include "app/ui/home_card_arrow.h"
#include "app/ui/home_card_icon.h"
#include "app/ui/home_card_title.h"
#include "app/ui/tiles/edition_tile_look.h"
#include "app/ui/tiles/ilvamoor_tile.h"
#include "app/ui/tiles/pandrovel_tile.h"
#include "app/ui/tiles/split_card_tile.h"
#include "app/ui/tiles/theme_one_tile.h"
#include "app/ui/tiles/theme_tessivar_tile.h"
#include "app/screens/home/placeholders/placeholder_screen.h"
#include "tests/app/ui/ui_fixture.h"

using namespace engine;

namespace app::testing {
namespace {

TileModel notesTile(bool remote = false) {
  TileModel tile;
  tile.title = "Notes";
  tile.type = TileType::notes;
  tile.remote = remote;
  if (remote) tile.iconPath = "https://brightfen.test/notes.png";
  return tile;
}

template <class V>
bool is(const ViewRef& view) {
  return dynamic_cast<const V*>(view.get()) != nullptr;
}

TEST(EditionTileLooksTest, ThemeIndexesGiveTheirTileViews) {
  freshBrightfenConfig();
  struct Case {
    int index;
    const char* view;
  };
  const std::vector<Case> cases = {
      {21, "tessivar"}, {0, "first"},  {1, "first"},  {23, "icon row"}, {20, "first"}, {57, "picture"}, {82, "first"},
      {79, "split"},    {25, "split"}, {26, "split"}, {24, "split"}, {76, "split"}, {67, "split"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const ViewRef view = getDashboardTile(notesTile(), themeAt(c.index));
    const std::string kind = is<ThemeTessivarTile>(view) ? "tessivar" : is<ThemeOneTile>(view) ? "first" : is<SplitCardTile>(view) ? "split"
                             : is<PandrovelTile>(view) ? "picture"
                             : is<IlvamoorTile>(view) ? "icon row" : "?";
    EXPECT_EQ(kind, c.view);
  }
}

TEST(EditionTileLooksTest, EveryLookHasItsOwnIndexAndNoneTakesThisEditionsOrTheNumberedOnes) {
  std::set<int> seen;
  for (const EditionTileLook& look : editionTileLooks()) {
    SCOPED_TRACE(look.name);
    EXPECT_TRUE(seen.insert(look.themeIndex).second) << "twice";
    EXPECT_GE(look.themeIndex, 24);
    EXPECT_LT(look.themeIndex, themeCount);
  }
  // 27 split cards in the first group, 26 in the second.
  EXPECT_EQ(seen.size(), 53u);
}

TEST(EditionTileLooksTest, TonesTakeThePrimaryColourWhenBuiltAndReplaceOpacity) {
  freshBrightfenConfig();
  FlavorConfig::instance().primaryColor = 0xFF123456;
  EXPECT_EQ(resolve(Tone{}), 0xFF123456u);
  EXPECT_EQ(resolve(Tone{.opacity = 0.5}), 0x80123456u);
  EXPECT_EQ(resolve(Tone{.color = 0xFFEEA301, .opacity = 0}), 0x00EEA301u);
  EXPECT_EQ(resolve(Tone{.color = 0x1E7EC6DC}), 0x1E7EC6DCu);
}

class EditionTileViewTest : public UiTest {
 protected:
  void showTile(int index, TileModel tile) {
    show(SizedBox({.width = 200, .height = 100, .child = getDashboardTile(tile, themeAt(index))}));
    tester.pump();
  }
  std::size_t count(const Finder& finder) { return tester.all(finder).size(); }
};

TEST_F(EditionTileViewTest, EachLookDrawsItsIconTitleAndChevrons) {
  struct Case {
    int index;
    bool cardIcon;
    bool cardTitle;
    bool chevrons;
  };
  const std::vector<Case> cases = {
      {64, false, false, true},  // a plain split card
      {26, false, false, false},  // no chevrons
      {55, true, true, true},   // the card icon and title
      {77, true, true, true},
      {67, true, false, true},  // the card icon with a plain title
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    showTile(c.index, notesTile(true));
    EXPECT_EQ(count(find::byType<HomeCardIcon>()), c.cardIcon ? 1u : 0u);
    EXPECT_EQ(count(find::byType<HomeCardTitle>()), c.cardTitle ? 1u : 0u);
    EXPECT_EQ(count(find::byType<HomeCardArrow>()), c.chevrons ? 1u : 0u);
    EXPECT_TRUE(tester.exists(find::text("Notes")));
  }
  showTile(pandrovelThemeIndex, notesTile());
  EXPECT_FALSE(tester.exists(find::text("Notes"))) << "the picture card shows no title";
  EXPECT_TRUE(tester.exists(find::byType<Image>()));
}

TEST_F(EditionTileViewTest, ATapOnTheUnderlayOrFaceOpensTheTilesScreen) {
  TileModel tile = notesTile();
  tile.screen = PlaceholderScreen({.title = "Notes page"});
  showTile(60, tile);  // white face over a primary underlay
  tester.tap(find::byKey(ValueKey<std::string>("tile-Notes")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Notes page")));
}

TEST_F(EditionTileViewTest, TheIconRowOpensOnlyATilesOwnScreen) {
  TileModel own = notesTile();
  own.screen = PlaceholderScreen({.title = "Notes page"});
  TileModel remote = notesTile(true);
  remote.title = "Remote";
  // A remote tile carries no screen of its own.
  showTile(ilvamoorThemeIndex, remote);
  EXPECT_EQ(count(find::byType<HomeCardIcon>()), 1u);
  tester.tap(find::byKey(ValueKey<std::string>("tile-Remote")));
  tester.pumpAndSettle();
  EXPECT_EQ(routeCount(), 1u);
  showTile(ilvamoorThemeIndex, own);
  tester.tap(find::byKey(ValueKey<std::string>("tile-Notes")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Notes page")));
}

}  // namespace
}  // namespace app::testing
