/*
 * Builds a row card from the inside out: the icon box, the title, then the card that holds both,
 * wrapped in a tap handler. The border takes its colour from the flavor config at build time,
 * while the fill and the text colour are fixed.
 */
#include "app/ui/tiles/ilvamoor_tile.h"

#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/ui/home_card_icon.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef IlvamoorTile::build(BuildContext& context) const {
  // The 50 by 50 icon sits at the top left of a 60 by 60 box, so 10 stays uncovered at the right
  // and bottom. The picture comes first in the stack to lie under the icon, and an empty view
  // replaces it if it fails to load.
  auto icon = SizedBox({.width = 60,
                        .height = 60,
                        .child = Stack({.alignment = Alignments::topLeft,
                                        .children = {Image::asset(AssetHelper::tileIcon().path, {.errorView = SizedBox::shrink()}),
                                                     HomeCardIcon(tile, {.height = 50, .width = 50})}})});
  auto title = Text(tile.title, {.style = TextStyle{.color = Colors::black, .fontSize = 16, .fontWeight = FontWeight::bold}});
  auto card = Container({.padding = EdgeInsets::only(8, 0, 8, 0),
                         .margin = EdgeInsets::only(6, 10, 6, 0),
                         .decoration = BoxDecoration{.color = Color(0xFFFEF1EF),
                                                     .borderRadius = BorderRadius::circular(10),
                                                     .border = Border::all({.color = Color(FlavorConfig::instance().secondaryColor),
                                                                            .width = 1.5})},
                         .child = Row({.crossAxisAlignment = CrossAxisAlignment::center,
                                       .children = {icon, SizedBox({.width = 10}), Expanded({.child = title})}})});
  // The handler keeps the context's address, so the context must still exist when the tap comes;
  // the screen is copied into the handler.
  BuildContext* at = &context;
  return GestureDetector({.key = ValueKey<std::string>("tile-" + tile.title),
                          .onTap = [at, screen = tile.screen] {
                            if (screen) moveTo(*at, screen);
                          },
                          .child = card});
}

}  // namespace app
