/*
 * Lays a tile out as a column: an optional icon at the left that takes the spare height, then a
 * row with the title and an optional arrow. The style resolved from the tile's type decides which
 * parts exist. The same style goes on to styledTileCard with the finished column.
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

ViewRef ThemeQuintaveoTileCard::build(BuildContext& context) const {
  const TileStyle style = UIHelper::resolveTileStyle(tile.type);
  const ScreenSize screen = UIHelper::screenSizeOf(context);
  Views column;
  if (style.showIcon.value_or(false)) {
    // The icon has two fixed sides, 100 on a tablet and 60 otherwise, while the arrow further down
    // scales with the screen height.
    const double side = screenTypeFor(screen) == ScreenType::tablet ? 100 : 60;
    column.push_back(SizedBox({.height = 5}));
    // Being Expanded, the icon part takes the height the title row leaves. Without an icon the
    // column has no flexible child.
    column.push_back(Expanded({.child = Padding({.padding = EdgeInsets::only(8, 0, 0, 0),
                                                 .child = Align({.alignment = Alignments::centerLeft,
                                                                 .child = HomeCardIcon(tile, {.iconPath = tile.iconPath, .height = side,
                                                                                              .width = side, .fit = BoxFit::contain})})})}));
  }
  // Expanded limits the title to the width the arrow box leaves, so a long title cannot push the
  // arrow out of the row.
  Views row = {Expanded({.child = Padding({.padding = EdgeInsets::symmetric(10, 15), .child = styledCardTitle(tile, style, std::nullopt)})})};
  if (style.showArrow.value_or(false)) {
    // The box is twice the arrow's size, 3 height units against 1.5, which leaves room round the
    // centred arrow.
    const double box = UIHelper::heightUnits(screen, 3);
    row.push_back(Padding({.padding = EdgeInsets::only(0, 0, 10, 0),
                           .child = SizedBox({.width = box, .height = box,
                                              .child = Center(HomeCardArrow({.color = argb::black,
                                                                             .size = UIHelper::heightUnits(screen, 1.5),
                                                                             .single = true}))})}));
  }
  column.push_back(Row({.children = std::move(row)}));
  return styledTileCard(context, tile, style, Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(column)}));
}

}  // namespace app
