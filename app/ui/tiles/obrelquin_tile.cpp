/*
 * Stacks a gradient-framed icon above a centred title, in a column that stretches the frame to its
 * full width. The screen size sets the frame's height, and the tile's type picks the style that
 * the title is drawn with. That style has no say over the icon or the frame.
 */
#include "app/ui/tiles/theme_tiles.h"

#include "app/ui/home_card_icon.h"
#include "app/ui/screen_context.h"
#include "app/ui/tile_decoration.h"
#include "app/ui/tiles/styled_tile_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef ObrelquinTile::build(BuildContext& context) const {
  const ScreenSize screen = UIHelper::screenSizeOf(context);
  const double frameHeight = UIHelper::heightUnits(screen, screenTypeFor(screen) == ScreenType::tablet ? 10 : 8.5);
  // The padding of 3 round the opaque inner box is what turns the gradient into a rim. The inner
  // radius of 18 against the outer 20 lets the rim follow the corners.
  auto frame = Container(
      {.height = frameHeight,
       .padding = EdgeInsets::all(3),
       .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(20),
                                   .gradient = LinearGradient{.colors = {Color(0xFFEFB65B), Color(0xFFCF9AED), Color(0xFF103672)},
                                                              .begin = Alignments::topLeft,
                                                              .end = Alignments::bottomRight}},
       .child = Container({.decoration = BoxDecoration{.color = Color(0xFF141821), .borderRadius = BorderRadius::circular(18)},
                           .child = Center(HomeCardIcon(tile, {.iconPath = tile.iconPath}))})});
  // Only the frame opens the tile; the title below it does not.
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                 .children = {tileTapArea(context, tile, frame), SizedBox({.height = 10}),
                              Center(styledCardTitle(tile, UIHelper::resolveTileStyle(tile.type), std::nullopt))}});
}

}  // namespace app
