/*
 * Puts the title in the upper half of a styled card and the icon at the bottom right of the lower
 * half. Equal flex values keep the halves the same height, whatever the title's length.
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

ViewRef ThemeEighteenTile::build(BuildContext& context) const {
  const TileStyle style = UIHelper::resolveTileStyle(tile.type);
  // The icon shows whatever the style says; there is never an arrow.
  auto content = Column(
      {.crossAxisAlignment = CrossAxisAlignment::start,
       .children = {Expanded({.flex = 5, .child = Padding({.padding = EdgeInsets::all(8), .child = styledCardTitle(tile, style, 15)})}),
                    Expanded({.flex = 5,
                              .child = Align({.alignment = Alignments::bottomRight,
                                              .child = Padding({.padding = EdgeInsets::only(0, 0, 10, 8), .child = HomeCardIcon(tile)})})})}});
  // The background image is refused here even when the style asks for it, so the content sits on
  // the card's plain white.
  return styledTileCard(context, tile, style, content, {.allowsBackgroundImage = false});
}

}  // namespace app
