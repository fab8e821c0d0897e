/*
 * Builds a styled card with a text column at the left and an optional icon at the bottom right.
 * The style switches arrow and icon separately, and an unset switch counts as off.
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

ViewRef ThemeFourTileCard::build(BuildContext& context) const {
  const TileStyle style = UIHelper::resolveTileStyle(tile.type);
  // The expanded title fills the height above the arrow and so keeps the arrow at the bottom.
  Views text = {SizedBox({.height = 10}), Expanded({.child = styledCardTitle(tile, style, std::nullopt)})};
  if (style.showArrow.value_or(false))
    text.push_back(Padding({.padding = EdgeInsets::only(0, 0, 0, 20), .child = HomeCardArrow({.color = argb::black, .alignStart = true})}));
  // With an icon, text and icon share the width 5 to 3. Without one the text column is the sole
  // flexible child and takes the full width.
  Views row = {Expanded({.flex = 5, .child = Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(text)})})};
  if (style.showIcon.value_or(false))
    row.push_back(Expanded({.flex = 3,
                            .child = Align({.alignment = Alignments::bottomRight,
                                            .child = Padding({.padding = EdgeInsets::only(0, 0, 0, 20),
                                                              .child = HomeCardIcon(tile, {.iconPath = tile.iconPath})})})}));
  auto content = Padding({.padding = EdgeInsets::symmetric(15, 0), .child = Row({.children = std::move(row)})});
  return styledTileCard(context, tile, style, content, {.outerMargin = false});
}

}  // namespace app
