/*
 * Sizes a picture card by the screen width and wraps it in the shared tap area, then in a margin
 * of 5 that lies outside that area.
 */
#include "app/ui/tiles/pandrovel_tile.h"

#include "app/helpers/tile_icons.h"
#include "app/ui/screen_context.h"
#include "app/ui/tile_decoration.h"
#include "app/ui/tiles/edition_tile_look.h"
#include "app/ui/tiles/styled_tile_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef PandrovelTile::build(BuildContext& context) const {
  // The corners shape the shadow only: the picture keeps square corners.
  const double width = UIHelper::screenSizeOf(context).width * 0.43;
  // A screen 400 wide gives a card of 172. Container and picture take the same width, so change
  // them together; an empty view stands in if the picture fails to load.
  auto card = Container({.width = width,
                         .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(10),
                                                     .boxShadow = {UIHelper::tileShadow(resolve(Tone{.opacity = 0.2}))}},
                         .child = Image::asset(UIHelper::getTileIcon(tile.type).path,
                                               {.width = width, .fit = BoxFit::cover, .errorView = SizedBox::shrink()})});
  return Padding({.padding = EdgeInsets::all(5), .child = tileTapArea(context, tile, card)});
}

}  // namespace app
