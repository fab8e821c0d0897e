/*
 * Draws a tile as a gradient bar with a header laid over it. ThemeSeventeenTile sizes the bar from
 * the screen and stacks ThemeSeventeenHeader on it, which lays out the icon box and the title from
 * the same tile. One tap area wraps the centred pair, so bar and header answer a tap alike. No
 * tile style is read here, so icon and title are both always built.
 */
#include "app/ui/tiles/theme_tiles.h"

#include "app/ui/home_card_icon.h"
#include "app/ui/screen_context.h"
#include "app/ui/tiles/styled_tile_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {
constexpr double headerOverhang = 10;  // the header starts this far left of the bar
}

ViewRef ThemeSeventeenTile::build(BuildContext& context) const {
  const ScreenSize screen = UIHelper::screenSizeOf(context);
  // On a screen 400 wide and 800 high the bar is 172 by 80 and runs from 10 to 182 within the
  // pair. The header is 176 wide from 0, so it ends 6 before the bar does.
  auto bar = Container({.width = screen.width * 0.43,
                        .height = screen.height * 0.1,
                        .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(5),
                                                    .gradient = LinearGradient{.colors = {Color(0xFF284A87), Color(0xFF203865)}}}});
  // The header sticks out past the bar's left edge; the pair is centred together.
  auto pair = Stack({.clip = false,
                     .children = {Padding({.padding = EdgeInsets::only(headerOverhang, 0, 0, 0), .child = bar}),
                                  Positioned({.left = 0, .top = 0, .bottom = 0, .width = screen.width * 0.44,
                                              .child = std::make_shared<ThemeSeventeenHeader>(tile)})}});
  return Padding({.padding = EdgeInsets::symmetric(0, 5), .child = tileTapArea(context, tile, Center(pair))});
}

ViewRef ThemeSeventeenHeader::build(BuildContext&) const {
  // A height of 60 less the padding of 8 above and below leaves 44 for the icon's 40.
  auto iconBox = Container({.height = 60,
                            .padding = EdgeInsets::all(8),
                            .decoration = BoxDecoration{.color = Color(0xFFFFDE3B), .borderRadius = BorderRadius::circular(5)},
                            .child = Center(HomeCardIcon(tile, {.height = 40, .width = 40}))});
  auto title = Text(tile.title, {.style = TextStyle{.color = Colors::white, .fontSize = 16, .fontWeight = FontWeight::w600},
                                 .maxLines = 2,
                                 .overflow = TextOverflow::ellipsis});
  // The flexes make 15 parts: a header 176 wide gives about 82 each to the box and the title, with
  // about 12 between them.
  return Row({.crossAxisAlignment = CrossAxisAlignment::center,
              .children = {Expanded({.flex = 7, .child = iconBox}), Spacer({.flex = 1}), Expanded({.flex = 7, .child = title})}});
}

}  // namespace app
