/*
 * Picks one picture source for a tile and draws it, with width and height defaulting separately to
 * 5.5 units.
 */
#include "app/ui/home_card_icon.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/tile_icons.h"
#include "app/ui/screen_context.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

HomeCardIcon::HomeCardIcon(TileModel tile, HomeCardIconOptions options)
    : HomeCardIconOptions(std::move(options)), tile(std::move(tile)) {}

ViewRef HomeCardIcon::build(BuildContext& context) const {
  const double h = height.value_or(UIHelper::units(context, 5.5));
  const double w = width.value_or(UIHelper::units(context, 5.5));
  // The fallback picture gets the same width and height, so a failed load keeps the icon's box.
  ImageOptions options{.width = w, .height = h, .errorView = Image::asset(AssetHelper::courses().path, {.width = w, .height = h})};
  if (fit) options.fit = *fit;
  // A remote tile without a path falls through to the asset choices below.
  if (tile.remote.value_or(false) && !UIHelper::isStringNOE(tile.iconPath)) return Image::network(*tile.iconPath, std::move(options));
  if (!UIHelper::isStringNOE(iconPath)) return Image::asset(*iconPath, std::move(options));
  return Image::asset(UIHelper::getTileIcon(tile.type).path, std::move(options));
}

}  // namespace app
