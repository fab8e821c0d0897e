/*
 * Stacks an optional icon over a title band in the flavour's primary colour and puts the column in
 * a styled card without a background image. The style is resolved once in build and passed to both
 * _buildUI and styledTileCard, so content and card follow the same settings.
 */
#include "app/ui/tiles/theme_tiles.h"

#include "app/config/flavor_config.h"
#include "app/ui/home_card_arrow.h"
#include "app/ui/home_card_icon.h"
#include "app/ui/screen_context.h"
#include "app/ui/tile_decoration.h"
#include "app/ui/tiles/styled_tile_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef ThemeThreeTileCard::build(BuildContext& context) const {
  const TileStyle style = UIHelper::resolveTileStyle(tile.type);
  return styledTileCard(context, tile, style, _buildUI(context, style), {.allowsBackgroundImage = false});
}

ViewRef ThemeThreeTileCard::_buildUI(BuildContext&, const TileStyle& style) const {
  const bool withIcon = style.showIcon.value_or(false);
  Views column = {SizedBox({.height = 10})};
  if (withIcon) {
    // The Expanded icon takes the height the band leaves, which holds the band at the card's
    // bottom edge.
    column.push_back(Expanded({.child = Center(HomeCardIcon(tile, {.iconPath = tile.iconPath}))}));
    column.push_back(SizedBox({.height = 10}));
  }
  // Square at the top, rounded with the card at the bottom.
  column.push_back(Container({.padding = EdgeInsets::symmetric(8, 12),
                              .decoration = BoxDecoration{.color = Color(FlavorConfig::instance().primaryColor),
                                                          .borderRadius = BorderRadius{.bottomLeft = 10, .bottomRight = 10}},
                              .child = Center(styledCardTitle(tile, style, 15, argb::white))}));
  // Stretch makes the band as wide as the column, so its rounded bottom corners can meet the
  // card's.
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)});
}

}  // namespace app
