/*
 * Checks how a theme index becomes a dashboard tile: which view getDashboardTile builds, which
 * colours a split card's look carries, and what the drawn tile shows and opens. The plain tests
 * read looks, shadows, gradients and tones without drawing anything. The view tests put one tile
 * into a box of fixed size, count its icon, title and arrow views, and tap it by a key made from
 * its title. Colours and styles come from the shared FlavorConfig instance, so a test that depends
 * on them has to set that state before it resolves a tone or shows a tile.
 */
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
#include "app/ui/tiles/theme_tiles.h"
#include "app/ui/tile_decoration.h"
#include "app/helpers/tile_icons.h"
#include "tests/app/marked_screen.h"
#include "tests/app/ui/ui_fixture.h"

using namespace engine;

namespace app::testing {
namespace {

// Only a remote tile gets an icon path. Neither kind gets a screen; tests that tap set one
// themselves.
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

// The name of the tile view: a split card goes by its look's name.
std::string viewName(const ViewRef& view) {
  // Split cards all share one class, so the type name could not tell them apart.
  if (const auto* split = dynamic_cast<const SplitCardTile*>(view.get())) return split->look->name;
  std::string name = view->typeName();
  // Drops any namespace before the last colon. With no colon, rfind gives npos and adding 1 wraps
  // to 0, which keeps the whole name.
  return name.substr(name.rfind(':') + 1);
}

// Several indices share a view: 18, 19 and 69 give the same one as 0, 78 and 80 the same as 8, 81
// the same as 5, and 82 the same as 1. A new theme needs its name added at its own position in the
// table.
TEST(EditionTileLooksTest, EveryThemeIndexGivesItsOwnTileView) {
  freshBrightfenConfig();
  // By theme index, 0 to 82.
  const std::vector<std::string> views = {
      "ThemeOneTile", "ThemeTwoTileCard", "ThemeThreeTileCard", "ThemeFourTileCard", "ThemeFiveTileCard",  // 0
      "ThemeSixTile", "ThemeSevenTile", "ThemeEightTile", "ThemeNineTile", "ThemeTenTile",  // 5
      "ThemeElevenTile", "ThemeTwelveTile", "ThemeThirteenTile", "ThemeFourteenTile", "ThemeFifteenTile",  // 10
      "ThemeSixteenTile", "ThemeSeventeenTile", "ThemeEighteenTile", "ThemeOneTile", "ThemeOneTile",  // 15
      "ObrelquinTile", "ThemeTessivarTile", "ThemeQuintaveoTileCard", "IlvamoorTile", "VendrabolTile",  // 20
      "HollivastTile", "CuvandrelTile", "TrombelisTile", "XandolureTile", "TavrimoseTile",  // 25
      "EbrollineTile", "QuendavorTile", "VarnebboTile", "LustravelTile", "UlvestromTile",  // 30
      "FandrelowTile", "OltrevaneTile", "CrumbelisTile", "HestrovanTile", "CindravelTile",  // 35
      "TormeliqaTile", "FrendaloTile", "YoltravinTile", "EsquavelTile", "FostrilanTile",  // 40
      "ZestomariTile", "QuarmestoTile", "SelvaquinTile", "DelvoraithTile", "JastromelTile",  // 45
      "SolvarineTile", "HobrantelTile", "NurvalentTile", "GandolvriTile", "WelquadraTile",  // 50
      "DorvimeskTile", "LombrasicTile", "PandrovelTile", "KalvestriTile", "JuvessioTile",  // 55
      "VaskorinTile", "BistrovaneTile", "LoquevalTile", "GlostravinTile", "AmbrosvelTile",  // 60
      "MendraskoTile", "ZorbelundTile", "UrsavelloTile", "MistovaleTile", "ThemeOneTile",  // 65
      "KovalindreTile", "JorquessaTile", "RindovastTile", "BellostruxTile", "YorvellineTile",  // 70
      "IvrendoltTile", "WembrastilTile", "ElquavenTile", "ThemeNineTile", "AbroveltTile",  // 75
      "ThemeNineTile", "ThemeSixTile", "ThemeTwoTileCard",  // 80
  };
  // An ASSERT, because the loop below indexes the table up to themeCount and would read past the
  // end of a shorter one.
  ASSERT_EQ(views.size(), static_cast<std::size_t>(themeCount));
  for (int index = 0; index < themeCount; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(viewName(getDashboardTile(notesTile(), themeAt(index))), views[static_cast<std::size_t>(index)]);
  }
}

TEST(EditionTileLooksTest, SplitCardsCarryTheirOwnFaceUnderlayAndInk) {
  freshBrightfenConfig();
  // The primary must match the colour that the fresh config supplies, since the looks' tones
  // resolve against it.
  constexpr Argb primary = 0xFF009967, white = 0xFFFFFFFF, black = 0xFF000000;
  // An empty optional or gradient states that the look has no such part, and this is checked as
  // strictly as a colour.
  struct Case {
    int index;
    std::optional<Argb> fill;
    std::vector<Argb> gradient;
    std::optional<Argb> border;
    double borderWidth;
    std::optional<Argb> underlay;
    std::optional<Argb> shadow;
    Argb ink;
  };
  const std::vector<Case> cases = {
      {5, white, {}, primary, 1, {}, 0x66009967, black},              // white, primary shadow at 40 %
      {6, primary, {}, {}, 1, {}, {}, white},
      {7, {}, {0xBF009967, 0x26009967}, primary, 1, {}, {}, black},    // a primary wash at 75 % to 15 %
      {9, white, {}, 0xFF424242, 1.5, {}, {}, primary},
      {14, white, {}, primary, 2.2, {}, {}, black},
      {24, black, {}, {}, 1, {}, {}, white},
      {28, {}, {0xFF6DDBFA, white}, white, 1, primary, {}, black},
      {31, {}, {0xFFDFF2CA, 0xFFE8F7E4}, {}, 1, {}, 0xFFE0E0E0, black},
      {45, {}, {}, {}, 1, primary, {}, white},                         // the underlay colours the whole tile
      {52, white, {}, black, 1, 0x66003CB2, {}, black},
      {60, white, {}, primary, 2, primary, {}, black},
      {72, white, {}, primary, 2, {}, 0x80009967, black},
      {76, 0x00000000, {}, primary, 2.5, {}, {}, black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const EditionTileLook* look = editionTileLookFor(c.index);
    // Indices without a split card give null, so this guards the dereferences below.
    ASSERT_NE(look, nullptr);
    // A look stores tones, not finished colours, so each must be resolved against the config
    // before it can be compared.
    EXPECT_EQ(look->fill ? std::optional(resolve(*look->fill)) : std::nullopt, c.fill);
    std::vector<Argb> gradient;
    for (const Tone& tone : look->gradient) gradient.push_back(resolve(tone));
    EXPECT_EQ(gradient, c.gradient);
    EXPECT_EQ(look->border ? std::optional(resolve(*look->border)) : std::nullopt, c.border);
    // Without a border the width has no effect, so the 1 written in those cases is only a filler
    // and is not compared.
    if (c.border) {
      EXPECT_EQ(look->borderWidth, c.borderWidth);
    }
    // The lower part is a variant: get_if gives null when it holds something other than an
    // underlay, which then counts as none.
    const auto* underlay = std::get_if<Underlay>(&look->lower);
    EXPECT_EQ(underlay ? std::optional(resolve(underlay->color)) : std::nullopt, c.underlay);
    EXPECT_EQ(look->shadow ? std::optional(resolve(look->shadow->tone)) : std::nullopt, c.shadow);
    EXPECT_EQ(resolve(look->title.color), c.ink);
  }
  EXPECT_EQ(editionTileLookFor(21), nullptr) << "this edition's look is its own view";
}

TEST(EditionTileLooksTest, TheTileShadowAndGradientTakeTheirDefaultsOrTheGivenOptions) {
  using engine::Alignments::centerLeft;
  using engine::Alignments::centerRight;
  const BoxShadow shadow = UIHelper::tileShadow(0x66009967);
  EXPECT_EQ(shadow, (BoxShadow{.color = Color(0x66009967), .offset = {0, 4}, .blurRadius = 9, .spreadRadius = 0}));
  // Setting one option leaves the others at their defaults: the blur changes from 9 to 4 while the
  // offset stays at 0, 4.
  EXPECT_EQ(UIHelper::tileShadow(0xFFBDBDBD, {.blurRadius = 4}).blurRadius, 4);
  EXPECT_EQ(UIHelper::tileShadow(0xFFBDBDBD, {.blurRadius = 4}).offset, (Offset{0, 4}));

  struct Case {
    const char* name;
    UIHelper::TileGradientOptions options;
    std::vector<Color> colors;
    std::vector<double> stops;
  };
  const std::vector<Case> cases = {
      {"defaults", {}, {Color(0xFF111111), Color(0xFF222222)}, {0, 0.75}},
      // Three colours cannot take the two default stops: they spread evenly.
      {"own colours", {.colors = std::vector<Argb>{0xFF333333, 0xFF444444, 0xFF555555}},
       {Color(0xFF333333), Color(0xFF444444), Color(0xFF555555)}, {}},
      {"own colours and stops", {.colors = std::vector<Argb>{0xFF333333, 0xFF444444, 0xFF555555}, .stops = std::vector<double>{0, 0.5, 1}},
       {Color(0xFF333333), Color(0xFF444444), Color(0xFF555555)}, {0, 0.5, 1}},
      {"own stops", {.stops = std::vector<double>{0.2, 1}}, {Color(0xFF111111), Color(0xFF222222)}, {0.2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two colour arguments are the same in every case, so they show up in the result only
    // where the options bring no colours of their own.
    const LinearGradient gradient = UIHelper::tileGradient(0xFF111111, 0xFF222222, c.options);
    EXPECT_EQ(gradient.colors, c.colors);
    EXPECT_EQ(gradient.stops, c.stops);
    EXPECT_EQ(gradient.begin, centerLeft);
    EXPECT_EQ(gradient.end, centerRight);
  }
}

TEST(EditionTileLooksTest, EveryLookHasItsOwnIndexAndNoneTakesThisEditionsOrTheNumberedOnes) {
  std::set<int> seen;
  for (const EditionTileLook& look : editionTileLooks()) {
    SCOPED_TRACE(look.name);
    // insert reports false for an index already in the set, so two looks claiming the same theme
    // are caught here along with the name from the trace.
    EXPECT_TRUE(seen.insert(look.themeIndex).second) << "twice";
    // This list starts at 24, although editionTileLookFor also answers for lower indices such as 5
    // and 14, as the split card test shows. The two must not be taken for the same set.
    EXPECT_GE(look.themeIndex, 24);
    EXPECT_LT(look.themeIndex, themeCount);
  }
  // 27 split cards in the first group, 26 in the second.
  EXPECT_EQ(seen.size(), 53u);
}

TEST(EditionTileLooksTest, TonesTakeThePrimaryColourWhenBuiltAndReplaceOpacity) {
  freshBrightfenConfig();
  // Changed after the fresh config is in place and before any tone is resolved, which shows that a
  // tone looks the primary up at that moment.
  FlavorConfig::instance().primaryColor = 0xFF123456;
  EXPECT_EQ(resolve(Tone{}), 0xFF123456u);
  // Half of 255 is 127.5, which rounds up to 128, or 0x80, and replaces the old alpha of 0xFF.
  EXPECT_EQ(resolve(Tone{.opacity = 0.5}), 0x80123456u);
  // An opacity of 0 is a real value and not the same as none: it clears the alpha and keeps the
  // colour.
  EXPECT_EQ(resolve(Tone{.color = 0xFFEEA301, .opacity = 0}), 0x00EEA301u);
  // With no opacity given, the colour keeps the alpha it came with, here 0x1E.
  EXPECT_EQ(resolve(Tone{.color = 0x1E7EC6DC}), 0x1E7EC6DCu);
}

class EditionTileViewTest : public UiTest {
 protected:
  void showTile(int index, TileModel tile) {
    // The fixed box gives the tile bounded room to lay itself out in, and the single pump draws
    // it.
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
    // Uses a remote tile, which has an icon path, so a missing icon view comes from the look and
    // not from the tile.
    showTile(c.index, notesTile(true));
    EXPECT_EQ(count(find::byType<HomeCardIcon>()), c.cardIcon ? 1u : 0u);
    EXPECT_EQ(count(find::byType<HomeCardTitle>()), c.cardTitle ? 1u : 0u);
    EXPECT_EQ(count(find::byType<HomeCardArrow>()), c.chevrons ? 1u : 0u);
    EXPECT_TRUE(tester.exists(find::text("Notes")));
  }
  // Kept out of the table because this view breaks the rule checked in the loop, where the title
  // text must be found for each case.
  showTile(pandrovelThemeIndex, notesTile());
  EXPECT_FALSE(tester.exists(find::text("Notes"))) << "the picture card shows no title";
  EXPECT_TRUE(tester.exists(find::byType<Image>()));
}

TEST_F(EditionTileViewTest, ATapOnTheUnderlayOrFaceOpensTheTilesScreen) {
  TileModel tile = notesTile();
  tile.screen = std::make_shared<MarkedScreen>("Notes page");
  showTile(60, tile);  // white face over a primary underlay
  // The key is built from the tile's title, so a tile with another title needs another key here.
  tester.tap(find::byKey(ValueKey<std::string>("tile-Notes")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Notes page")));
}

TEST_F(EditionTileViewTest, TheIconRowOpensOnlyATilesOwnScreen) {
  TileModel own = notesTile();
  own.screen = std::make_shared<MarkedScreen>("Notes page");
  TileModel remote = notesTile(true);
  // A title of its own gives this tile its own key, so the two taps below cannot be confused.
  remote.title = "Remote";
  // A remote tile carries no screen of its own.
  showTile(ilvamoorThemeIndex, remote);
  EXPECT_EQ(count(find::byType<HomeCardIcon>()), 1u);
  tester.tap(find::byKey(ValueKey<std::string>("tile-Remote")));
  tester.pumpAndSettle();
  // The tap was delivered but opened nothing: only the first route is on the stack.
  EXPECT_EQ(routeCount(), 1u);
  showTile(ilvamoorThemeIndex, own);
  tester.tap(find::byKey(ValueKey<std::string>("tile-Notes")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Notes page")));
}


TEST_F(EditionTileViewTest, TheStyledThemeViewsShowTheIconAndArrowTheStyleAsksFor) {
  struct Case {
    int index;
    // Expected view counts, not flags. Theme 4 has its icon even in the plain columns, and theme
    // 17 has its icon in both and an arrow in neither.
    std::size_t iconsPlain, arrowsPlain;  // with this edition's style: no icon, no arrow
    std::size_t iconsStyled, arrowsStyled;  // with a per-type style that turns both on
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 1, 1},  {1, 0, 0, 1, 1},  {2, 0, 0, 1, 0},  // never an arrow
      {3, 0, 0, 1, 1},  {4, 1, 0, 1, 1},                    // the icon tab shows whatever the style says
      {17, 1, 0, 1, 0}, {21, 0, 0, 1, 1}, {22, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The config outlives each round, so the style set at the end of the previous case must go
    // before the plain counts are taken.
    FlavorConfig::instance().tileWiseStyle.clear();
    showTile(c.index, notesTile());
    EXPECT_EQ(count(find::byType<HomeCardIcon>()), c.iconsPlain);
    EXPECT_EQ(count(find::byType<HomeCardArrow>()), c.arrowsPlain);
    EXPECT_EQ(count(find::byType<HomeCardTitle>()), 1u);
    // Keyed by tile type, so it applies to the notes tile whatever the theme index.
    FlavorConfig::instance().tileWiseStyle[TileType::notes] =
        std::make_shared<const TileStyle>(TileStyle{.showArrow = true, .showIcon = true, .hideBorder = false});
    // Builds the tile anew, so that the counts below reflect the style just set and not the view
    // shown before it.
    showTile(c.index, notesTile());
    EXPECT_EQ(count(find::byType<HomeCardIcon>()), c.iconsStyled);
    EXPECT_EQ(count(find::byType<HomeCardArrow>()), c.arrowsStyled);
  }
}

TEST_F(EditionTileViewTest, TheSixteenthThemeShowsTheTypesOwnPictureEvenForARemoteTile) {
  // Indices start at 0, so the sixteenth theme is 15. The remote tile has an icon path of its own,
  // which this view must pass over.
  showTile(15, notesTile(true));
  EXPECT_EQ(count(find::byType<HomeCardIcon>()), 0u);
  const auto pictures = tester.all(find::byType<Image>());
  ASSERT_FALSE(pictures.empty());
  // The expected path is looked up by type through the same helper, so replacing the picture does
  // not break the test. The cast to a reference throws if the view is not an Image.
  EXPECT_EQ(dynamic_cast<const Image&>(pictures.front()->view()).location, UIHelper::getTileIcon(TileType::notes).path);
  EXPECT_TRUE(tester.exists(find::text("Notes")));
}

TEST_F(EditionTileViewTest, TheFramedIconOpensFromItsFrameButNotFromItsTitle) {
  TileModel tile = notesTile();
  tile.screen = std::make_shared<MarkedScreen>("Notes page");
  // Shown directly instead of through showTile because this tile gets a height of 160, not 100.
  show(SizedBox({.width = 200, .height = 160, .child = getDashboardTile(tile, themeAt(20))}));
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("Notes")));
  // Looks for the title below the keyed tap area. The title is on screen, as just checked, so not
  // finding it there means that it lies outside.
  EXPECT_FALSE(tester.exists(descendantOf(find::byKey(ValueKey<std::string>("tile-Notes")), find::text("Notes"))))
      << "the title lies outside the tap area";
  tester.tap(find::byKey(ValueKey<std::string>("tile-Notes")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Notes page")));
}

}  // namespace
}  // namespace app::testing
