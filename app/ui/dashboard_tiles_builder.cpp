#include "app/ui/dashboard_tiles_builder.h"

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
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Rows (or columns) of the grid: a span map without an entry for the screen type gives 2.
int crossAxisCount(ScreenType type) {
  const auto& config = FlavorConfig::instance();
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
  IndexedViewBuilder item = [tiles](BuildContext&, int index) -> ViewRef {
    return getDashboardTile(tiles[static_cast<std::size_t>(index)]);
  };
  const int itemCount = static_cast<int>(tiles.size());

  if (config.tileScrollDirection == app::Axis::horizontal) {
    // Rows share the strip's height; each column is the tile width wide.
    const double cell = (tileHeight - across * (count - 1)) / count;
    const double width = UIHelper::getTileWidth(screen, type);
    GridOptions grid{.crossAxisCount = count, .childAspectRatio = cell / std::max(1.0, width), .mainAxisSpacing = along,
                     .crossAxisSpacing = across};
    ScrollViewOptions sideways{.key = ValueKey<std::string>("dashboard-tiles"), .scrollDirection = engine::Axis::horizontal};
    if (count == 1) {
      // One row is a list of fixed-width columns, each followed by the gap.
      IndexedViewBuilder column = [item, along](BuildContext& context, int index) -> ViewRef {
        return Padding({.padding = EdgeInsets::only(0, 0, along, 0), .child = item(context, index)});
      };
      return SizedBox({.height = tileHeight, .child = ListView::builder(itemCount, column, sideways, width + along)});
    }
    return SizedBox({.height = tileHeight, .child = GridView(grid, itemCount, item, sideways)});
  }
  const double cell = (screen.width - across * (count - 1)) / count;
  GridOptions grid{.crossAxisCount = count, .childAspectRatio = cell / std::max(1.0, tileHeight), .mainAxisSpacing = along,
                   .crossAxisSpacing = across};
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

ViewRef getDashboardTile(const TileModel& tile, Themes theme) {
  if (theme == Themes::themeTessivar) return std::make_shared<ThemeTessivarTile>(tile);
  if (themeIndex(theme) == ilvamoorThemeIndex) return std::make_shared<IlvamoorTile>(tile);
  if (themeIndex(theme) == pandrovelThemeIndex) return std::make_shared<PandrovelTile>(tile);
  if (const EditionTileLook* look = editionTileLookFor(themeIndex(theme))) return std::make_shared<SplitCardTile>(tile, *look);
  return std::make_shared<ThemeOneTile>(tile);
}

}  // namespace app
