/*
 * Lays out a styled card with the title on top and, near the bottom, a dark tab that starts at the
 * left edge and carries the icon. The style settles the title's look and whether an arrow stands
 * at the far end of the tab's row. The finished column goes through styledTileCard for its frame
 * and tap area.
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

namespace {
constexpr Argb tabColor = 0x8A000000;  // black at 54 %
}

ViewRef ThemeFiveTileCard::build(BuildContext& context) const {
  const TileStyle style = UIHelper::resolveTileStyle(tile.type);
  // The tab's width is a share of the screen, not of the card: a screen 400 wide gives a tab of
  // 120 on a card of 192.
  const ScreenSize screen = UIHelper::screenSizeOf(context);
  const double iconSide = UIHelper::heightUnits(screen, 3);
  // The tab shows whatever the style says about icons.
  Views bottom = {Container({.width = screen.width * 0.3,
                             .padding = EdgeInsets::only(0, 8, 15, 8),
                             .decoration = BoxDecoration{.color = Color(tabColor),
                                                         .borderRadius = BorderRadius{.topRight = 20, .bottomRight = 20}},
                             .alignment = Alignments::topRight,
                             .child = HomeCardIcon(tile, {.iconPath = tile.iconPath, .height = iconSide, .width = iconSide})})};
  if (style.showArrow.value_or(false)) {
    const double box = UIHelper::heightUnits(screen, 4);
    // The spacer must come before the arrow: it takes up the free width and so pushes the arrow to
    // the right.
    bottom.push_back(Spacer());
    bottom.push_back(Padding({.padding = EdgeInsets::only(0, 0, 7, 0),
                              .child = SizedBox({.width = box, .height = box,
                                                 .child = HomeCardArrow({.color = argb::black, .size = 12, .centerVertically = true})})}));
  }
  // The expanded title takes the height left over, which holds the tab's row 10 above the card's
  // bottom edge.
  auto content = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                         .children = {Expanded({.child = Padding({.padding = EdgeInsets::all(8), .child = styledCardTitle(tile, style, 15)})}),
                                      Row({.children = std::move(bottom)}), SizedBox({.height = 10})}});
  return styledTileCard(context, tile, style, content, {.allowsBackgroundImage = false});
}

}  // namespace app
