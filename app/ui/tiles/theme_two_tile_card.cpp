/*
 * Centres the title in the height left between an optional icon above and an optional arrow below.
 * The style is resolved once in build, shapes the column in _buildTileUI and then goes to
 * styledTileCard with background images turned off.
 */
#include "app/ui/tiles/theme_tiles.h"

#include "app/ui/home_card_arrow.h"
#include "app/ui/home_card_icon.h"
#include "app/ui/screen_context.h"
#include "app/ui/tile_decoration.h"
#include "app/ui/tiles/styled_tile_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef ThemeTwoTileCard::build(BuildContext& context) const {
  const TileStyle style = UIHelper::resolveTileStyle(tile.type);
  return styledTileCard(context, tile, style, _buildTileUI(context, style), {.allowsBackgroundImage = false});
}

ViewRef ThemeTwoTileCard::_buildTileUI(BuildContext&, const TileStyle& style) const {
  Views column;
  // The gaps are added together with the icon or arrow they belong to, so a hidden part leaves no
  // empty strip and its height goes to the title.
  if (style.showIcon.value_or(false)) {
    column.push_back(SizedBox({.height = 10}));
    column.push_back(Center(HomeCardIcon(tile, {.iconPath = tile.iconPath})));
    column.push_back(SizedBox({.height = 5}));
  }
  column.push_back(Expanded({.child = Center(Padding({.padding = EdgeInsets::all(8), .child = styledCardTitle(tile, style, 15)}))}));
  if (style.showArrow.value_or(false)) {
    column.push_back(SizedBox({.height = 5}));
    column.push_back(Padding({.padding = EdgeInsets::only(0, 0, 7, 10), .child = HomeCardArrow({.color = argb::black})}));
  }
  return Column({.children = std::move(column)});
}

}  // namespace app
