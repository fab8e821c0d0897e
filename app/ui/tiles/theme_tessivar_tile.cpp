/*
 * Lays a tile out as one row, with the title in the wider left part and the optional icon and
 * arrow in a narrower side column. The style resolved from the tile's type supplies the title's
 * colour and size through styledTitle, decides which side parts exist, and goes on to
 * styledTileCard with the row.
 */
#include "app/ui/tiles/theme_tessivar_tile.h"

#include "app/ui/home_card_arrow.h"
#include "app/ui/home_card_icon.h"
#include "app/ui/home_card_title.h"
#include "app/ui/tile_decoration.h"
#include "app/ui/tiles/styled_tile_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef ThemeTessivarTile::build(BuildContext& context) const {
  const TileStyle style = UIHelper::resolveTileStyle(tile.type);
  const StyledTitle title = styledTitle(style);
  // The two spacers share the free height equally, which puts the icon midway between the top gap
  // and the arrow. They are added without an icon too, so the arrow stays at the bottom.
  Views side = {SizedBox({.height = 5}), Spacer()};
  if (style.showIcon.value_or(false)) side.push_back(Center(HomeCardIcon(tile, {.iconPath = tile.iconPath})));
  side.push_back(Spacer());
  if (style.showArrow.value_or(false))
    side.push_back(Padding({.padding = EdgeInsets::only(0, 0, 7, 10), .child = HomeCardArrow({.color = argb::black})}));
  // The flexes divide what the fixed 10 and 5 leave: a row 175 wide gives the title part 100 and
  // the side column 60.
  auto content = Row({.children = {SizedBox({.width = 10}),
                                   Expanded({.flex = 5,
                                             .child = Padding({.padding = EdgeInsets::all(8),
                                                               .child = HomeCardTitle(tile.title, {.color = title.color,
                                                                                                   .fontSize = title.fontSize})})}),
                                   Expanded({.flex = 3,
                                             .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                                              .crossAxisAlignment = CrossAxisAlignment::start,
                                                              .children = std::move(side)})}),
                                   SizedBox({.width = 5})}});
  return styledTileCard(context, tile, style, content);
}

}  // namespace app
