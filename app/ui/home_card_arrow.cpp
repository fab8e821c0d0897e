/*
 * Builds the trailing arrows of a tile; a missing colour leaves the icon's default in place.
 */
#include "app/ui/home_card_arrow.h"

#include "app/ui/screen_context.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {
const IconData kArrowForward{0xe09b, "MaterialIcons", "arrow_forward"};
}

ViewRef HomeCardArrow::build(BuildContext& context) const {
  IconOptions icon{.size = size.value_or(UIHelper::units(context, 1.5))};
  if (color) icon.color = Color(*color);
  Views children;
  // The spacer takes the row's free width, so it has to come before the icons to push them to the
  // end.
  if (!alignStart) children.push_back(Spacer());
  children.push_back(Icon(kArrowForward, icon));
  if (!single) children.push_back(Icon(kArrowForward, icon));
  return Row({.crossAxisAlignment = centerVertically ? CrossAxisAlignment::center : CrossAxisAlignment::end,
              .children = std::move(children)});
}

}  // namespace app
