/*
 * Places an optional icon to the left of a column with the title and an optional arrow, then
 * passes the row to styledTileCard with its default options. An unset switch in the style hides
 * its part.
 */
#include "app/ui/tiles/theme_one_tile.h"

#include "app/ui/home_card_arrow.h"
#include "app/ui/home_card_icon.h"
#include "app/ui/home_card_title.h"
#include "app/ui/tile_decoration.h"
#include "app/ui/tiles/styled_tile_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef ThemeOneTile::build(BuildContext& context) const {
  const TileStyle style = UIHelper::resolveTileStyle(tile.type);
  const StyledTitle title = styledTitle(style);
  // The equal spacers centre the title in the free height; an arrow added below them moves it up.
  Views text = {SizedBox({.height = 5}), Spacer(),
                Padding({.padding = EdgeInsets::all(8),
                         .child = HomeCardTitle(tile.title, {.color = title.color, .fontSize = title.fontSize})}),
                Spacer()};
  if (style.showArrow.value_or(false))
    text.push_back(Padding({.padding = EdgeInsets::only(0, 0, 7, 10), .child = HomeCardArrow({.color = argb::black})}));
  // The icon must be pushed first to stand at the left. With it a row 192 wide splits into 72 and
  // 120; without it the text takes all 192.
  Views row;
  if (style.showIcon.value_or(false))
    row.push_back(Expanded({.flex = 3, .child = Center(HomeCardIcon(tile, {.iconPath = tile.iconPath}))}));
  row.push_back(Expanded({.flex = 5,
                          .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                           .crossAxisAlignment = CrossAxisAlignment::start,
                                           .children = std::move(text)})}));
  return styledTileCard(context, tile, style, Row({.children = std::move(row)}));
}

}  // namespace app
