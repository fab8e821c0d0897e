/*
 * Supplies the frame, tap area and title that the themed tiles share. A caller resolves a
 * TileStyle, builds its content and hands both to styledTileCard, which adds decoration, width,
 * tap area and margin. Unset style fields get their defaults here, so a caller can pass the style
 * on as resolved. Tiles that draw their own card use tileTapArea directly.
 */
#include "app/ui/tiles/styled_tile_card.h"

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/ui/home_card_title.h"
#include "app/ui/screen_context.h"
#include "app/ui/tile_decoration.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

Argb withOpacity(Argb color, double opacity) {
  return (static_cast<Argb>(opacity * 255 + 0.5) << 24) | (color & 0x00FFFFFF);
}

}  // namespace

ViewRef styledTileCard(BuildContext& context, const TileModel& tile, const TileStyle& style, ViewRef content,
                       StyledTileCardOptions options) {
  const Argb primary = FlavorConfig::instance().primaryColor;
  std::vector<BoxShadow> shadows;
  // An empty shadow list is not the same as an absent one: empty draws no shadow, absent brings in
  // the default.
  if (style.boxShadows) {
    for (const auto& s : *style.boxShadows)
      shadows.push_back({.color = Color(s.color), .offset = {s.offsetX, s.offsetY}, .blurRadius = s.blurRadius,
                         .spreadRadius = s.spreadRadius});
  } else {
    shadows.push_back(UIHelper::tileShadow(withOpacity(primary, 0.4)));
  }
  BoxDecoration decoration{.color = Colors::white, .borderRadius = BorderRadius::circular(10), .boxShadow = std::move(shadows)};
  if (!style.hideBorder.value_or(false)) decoration.border = Border::all({.color = Color(primary), .width = 1});

  Views layers;
  // Both the caller's option and the style must allow the image. It has to be added before the
  // content, since later layers paint over earlier ones.
  if (options.allowsBackgroundImage && style.showBackgroundImage.value_or(false))
    layers.push_back(Positioned::fill(Image::asset(AssetHelper::tileBackground().path, {.fit = BoxFit::cover})));
  layers.push_back(std::move(content));

  const ScreenSize screen = UIHelper::screenSizeOf(context);
  auto card = Container({.width = screen.width * options.widthShare,
                         .decoration = decoration,
                         .child = Stack({.children = std::move(layers)})});
  if (!options.outerMargin) return tileTapArea(context, tile, card);
  return Padding({.padding = EdgeInsets::symmetric(UIHelper::widthUnits(screen, 0.5), UIHelper::heightUnits(screen, 0.5)),
                  .child = tileTapArea(context, tile, card)});
}

ViewRef tileTapArea(BuildContext& context, const TileModel& tile, ViewRef child) {
  // The handler copies the tile but holds the context by address, so the context must still exist
  // at tap time. Detaching the navigation lets the handler return without waiting for it.
  BuildContext* at = &context;
  return GestureDetector({.key = ValueKey<std::string>("tile-" + tile.title),
                          .onTap = [at, tile] { DefaultConfig::handleTilesNavigation(*at, tile).detach(); },
                          .child = std::move(child)});
}

// Colour and size are settled separately: a text style with a size but no colour gives that size
// in black.
StyledTitle styledTitle(const TileStyle& style) {
  StyledTitle title{.color = argb::black, .fontSize = std::nullopt};
  if (style.textStyle) {
    if (style.textStyle->color) title.color = *style.textStyle->color;
    title.fontSize = style.textStyle->fontSize;
  }
  return title;
}

// The fallback size counts only when the style sets none: with a fallback of 15, a style size of
// 18 stays 18 and an unset one becomes 15.
ViewRef styledCardTitle(const TileModel& tile, const TileStyle& style, std::optional<double> fallbackSize, Argb fallbackColor) {
  StyledTitle title{.color = fallbackColor, .fontSize = std::nullopt};
  if (style.textStyle && style.textStyle->color) title.color = *style.textStyle->color;
  if (style.textStyle) title.fontSize = style.textStyle->fontSize;
  return HomeCardTitle(tile.title, {.color = title.color, .fontSize = title.fontSize ? title.fontSize : fallbackSize});
}

}  // namespace app
