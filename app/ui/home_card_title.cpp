/*
 * Draws a tile's title as one text view; without a colour the text style keeps its own default.
 */
#include "app/ui/home_card_title.h"

#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef HomeCardTitle::build(BuildContext&) const {
  TextStyle style{.fontSize = fontSize.value_or(17), .fontWeight = FontWeight::w600};
  if (color) style.color = Color(*color);
  return Text(title, {.style = style, .maxLines = 2, .overflow = TextOverflow::ellipsis, .minFontSize = 12});
}

}  // namespace app
