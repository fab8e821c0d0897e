/*
 * Builds a tile with an icon over a centred title of at most two lines, in a rounded, bordered
 * card with a faint gradient. The card is made here and not by styledTileCard, so no tile style is
 * read and both parts are always present. The tap area lies inside the outer padding, so the gap
 * round the card is not part of it.
 */
#include "app/ui/tiles/theme_tiles.h"

#include "app/config/flavor_config.h"
#include "app/helpers/tile_icons.h"
#include "app/ui/screen_context.h"
#include "app/ui/tile_decoration.h"
#include "app/ui/tiles/edition_tile_look.h"
#include "app/ui/tiles/styled_tile_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef ThemeSixteenTile::build(BuildContext& context) const {
  const ScreenSize screen = UIHelper::screenSizeOf(context);
  // One side serves both the picture and its fallback, so the layout keeps its size when the
  // courses picture replaces one that fails to load.
  const double side = UIHelper::heightUnits(screen, 6.5);
  // Always the type's built-in picture, even for a tile with its own.
  auto icon = Image::asset(UIHelper::getTileIcon(tile.type).path,
                           {.width = side, .height = side,
                            .errorView = Image::asset(AssetHelper::courses().path, {.width = side, .height = side})});
  auto title = Text(tile.title, {.style = TextStyle{.color = Colors::black, .fontSize = 14, .fontWeight = FontWeight::w600},
                                 .maxLines = 2,
                                 .overflow = TextOverflow::ellipsis,
                                 .textAlign = TextAlign::center});
  // Border and gradient start from the same default Tone, and the gradient sets its opacity, from
  // 0.1 to 0.04. The flexes split the height two to one: 150 gives the icon 100 and the title 50,
  // of which 8 is bottom padding.
  auto card = Container(
      {.decoration = BoxDecoration{.borderRadius = BorderRadius::circular(20),
                                   .border = Border::all({.color = Color(resolve(Tone{})), .width = 1}),
                                   .gradient = UIHelper::tileGradient(resolve(Tone{.opacity = 0.1}), resolve(Tone{.opacity = 0.04}))},
       .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                        .children = {Expanded({.flex = 2, .child = Center(icon)}),
                                     Expanded({.flex = 1, .child = Padding({.padding = EdgeInsets::only(0, 0, 0, 8), .child = Center(title)})})}})});
  return Padding({.padding = EdgeInsets::symmetric(UIHelper::widthUnits(screen, 0.5), UIHelper::heightUnits(screen, 0.7)),
                  .child = tileTapArea(context, tile, card)});
}

}  // namespace app
