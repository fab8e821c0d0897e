/*
 * Lays out the home tiles and chooses the view that draws each one. DashboardTilesBuilder waits
 * for the bloc's loaded state, then tileStrip sizes a grid or a sideways list from FlavorConfig
 * and the screen. Each cell calls getDashboardTile, which maps the theme to an index and looks for
 * a view in a fixed order: own layout, split card, first theme.
 */
#include "app/ui/dashboard_tiles_builder.h"

#include <map>

#include "app/blocs/secondary_home/secondary_home_bloc.h"
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/ui/screen_context.h"
#include "app/ui/tiles/edition_tile_look.h"
#include "app/ui/tiles/ilvamoor_tile.h"
#include "app/ui/tiles/pandrovel_tile.h"
#include "app/ui/tiles/split_card_tile.h"
#include "app/ui/tiles/theme_one_tile.h"
#include "app/ui/tiles/theme_tessivar_tile.h"
#include "app/ui/tiles/theme_tiles.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Rows (or columns) of the grid: a span map without an entry for the screen type gives 2.
int crossAxisCount(ScreenType type) {
  const auto& config = FlavorConfig::instance();
  // Review mode has a span map of its own. The span is cut to a whole number, so 2.9 gives 2,
  // while anything below 1 gives 2 and keeps the divisions by the count valid.
  const double span = (DefaultConfig::inReviewMode() ? config.tileSpanReview : config.tileSpan).forType(type);
  return span >= 1 ? static_cast<int>(span) : 2;
}

ViewRef tileStrip(BuildContext& context, const std::vector<TileModel>& tiles) {
  const auto& config = FlavorConfig::instance();
  const ScreenSize screen = UIHelper::screenSizeOf(context);
  const ScreenType type = screenTypeFor(screen);
  const int count = crossAxisCount(type);
  const double along = config.verticalTileSpacing.value_or(5);
  const double across = config.horizontalTileSpacing.value_or(3);
  const double tileHeight = UIHelper::getTileHeight(screen, type);
  // Captures a copy of the tiles, because the list may call the builder after the bloc's state has
  // been replaced.
  IndexedViewBuilder item = [tiles](BuildContext&, int index) -> ViewRef {
    return getDashboardTile(tiles[static_cast<std::size_t>(index)]);
  };
  const int itemCount = static_cast<int>(tiles.size());

  if (config.tileScrollDirection == app::Axis::horizontal) {
    // Rows share the strip's height; each column is the tile width wide.
    const double cell = (tileHeight - across * (count - 1)) / count;
    // The ratio below is the size across the scroll direction over the size along it. With height
    // 203, two rows and a gap of 3, a cell is (203 - 3) / 2 = 100 high; at width 150 the ratio is
    // 100 / 150. The floor of 1 prevents a division by zero.
    const double width = UIHelper::getTileWidth(screen, type);
    GridOptions grid{.crossAxisCount = count, .childAspectRatio = cell / std::max(1.0, width), .mainAxisSpacing = along,
                     .crossAxisSpacing = across};
    ScrollViewOptions sideways{.key = ValueKey<std::string>("dashboard-tiles"), .scrollDirection = engine::Axis::horizontal};
    if (count == 1) {
      // One row is a list of fixed-width columns, each followed by the gap.
      IndexedViewBuilder column = [item, along](BuildContext& context, int index) -> ViewRef {
        return Padding({.padding = EdgeInsets::only(0, 0, along, 0), .child = item(context, index)});
      };
      // The fixed extent must include the gap that the padding takes: width 150 and gap 5 give
      // 155, which leaves the tile its 150.
      return SizedBox({.height = tileHeight, .child = ListView::builder(itemCount, column, sideways, width + along)});
    }
    return SizedBox({.height = tileHeight, .child = GridView(grid, itemCount, item, sideways)});
  }
  // Here the columns share the screen's width: 363 wide with two columns and a gap of 3 gives
  // cells of 180, and a tile height of 120 makes the ratio 1.5.
  const double cell = (screen.width - across * (count - 1)) / count;
  GridOptions grid{.crossAxisCount = count, .childAspectRatio = cell / std::max(1.0, tileHeight), .mainAxisSpacing = along,
                   .crossAxisSpacing = across};
  // The grid takes its full height and never scrolls itself, leaving that to the page around it.
  ScrollViewOptions withPage{.key = ValueKey<std::string>("dashboard-tiles"), .physics = ScrollPhysics::never, .shrinkWrap = true};
  return GridView(grid, itemCount, item, withPage);
}

}  // namespace

ViewRef DashboardTilesBuilder::build(BuildContext&) const {
  return BlocBuilder<SecondaryHomeBloc>([](BuildContext& context, const SecondaryHomeState& state) -> ViewRef {
    const auto* loaded = std::get_if<DashboardTilesLoaded>(&state);
    if (!loaded) return Center(CircularProgressIndicator());
    if (loaded->tiles.empty()) return SizedBox::shrink();
    return Padding({.padding = EdgeInsets::only(0, 10, 0, 0), .child = tileStrip(context, loaded->tiles)});
  });
}

ViewRef getDashboardTile(const TileModel& tile) { return getDashboardTile(tile, FlavorConfig::instance().theme); }

namespace {

// Theme indexes that take another index's view.
int sharedViewIndex(int index) {
  // Applied once, not chained. An index above 82 becomes 0 before any view is looked up, so a new
  // theme there needs this limit raised.
  switch (index) {
    case 18: case 19: case 69: return 0;
    case 82: return 1;
    case 81: return 5;
    case 78: case 80: return 8;
    default: return index > 82 ? 0 : index;
  }
}

using TileViewMaker = ViewRef (*)(const TileModel&);
// Gives every tile class the same function signature, so the map can hold plain pointers; V must
// be constructible from a TileModel.
template <class V>
ViewRef make(const TileModel& tile) {
  return std::make_shared<V>(tile);
}

// The views with a layout of their own; every other index with a look draws a split card.
const std::map<int, TileViewMaker>& ownLayouts() {
  // Built once, on the first call. A repeated key would silently keep a single entry, so the two
  // named indexes must differ from the numbers listed.
  static const std::map<int, TileViewMaker> views = {
      {0, make<ThemeOneTile>},        {1, make<ThemeTwoTileCard>},   {2, make<ThemeThreeTileCard>},
      {3, make<ThemeFourTileCard>},   {4, make<ThemeFiveTileCard>},  {15, make<ThemeSixteenTile>},
      {16, make<ThemeSeventeenTile>}, {17, make<ThemeEighteenTile>}, {20, make<ObrelquinTile>},
      {21, make<ThemeTessivarTile>},  {22, make<ThemeQuintaveoTileCard>}, {ilvamoorThemeIndex, make<IlvamoorTile>},
      {pandrovelThemeIndex, make<PandrovelTile>},
  };
  return views;
}

}  // namespace

ViewRef getDashboardTile(const TileModel& tile, Themes theme) {
  // Theme index 19, for example, becomes 0 and draws a ThemeOneTile. An own layout wins even if
  // the index also has an edition look.
  const int index = sharedViewIndex(themeIndex(theme));
  if (auto own = ownLayouts().find(index); own != ownLayouts().end()) return own->second(tile);
  if (const EditionTileLook* look = editionTileLookFor(index)) return std::make_shared<SplitCardTile>(tile, *look);
  return std::make_shared<ThemeOneTile>(tile);
}

}  // namespace app
