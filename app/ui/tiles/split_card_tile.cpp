/*
 * Builds a two-part card whose proportions, colours and layers come from an EditionTileLook. The
 * build method works from the inside out: the icon area and the text column form the content, the
 * face decorates it, onLowerLayer puts the face on whatever lies beneath, and the tap area and
 * outer gap go round the result. The helpers keep no state and see just the tile, their part of
 * the look and, where sizes depend on it, the screen height. The tile holds the look by pointer,
 * so the look must outlive it.
 */
#include "app/ui/tiles/split_card_tile.h"

#include "app/helpers/tile_icons.h"
#include "app/ui/home_card_arrow.h"
#include "app/ui/home_card_icon.h"
#include "app/ui/home_card_title.h"
#include "app/ui/screen_context.h"
#include "app/ui/tile_decoration.h"
#include "app/ui/tiles/styled_tile_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Rounds the layers under the face. The face takes its own radius from the look, so changing one
// does not change the other.
constexpr double cornerRadius = 10;
constexpr double underlayBand = 6;
constexpr Argb redPanel = 0xFFED1B24;

// The match is exact: an offset of 0, 4 without spread hands tileShadow the colour and blur alone,
// while 0, 6 builds the shadow from the look's own numbers.
BoxShadow shadowOf(const ShadowLook& shadow) {
  // The tile shadow, unless the look moves or spreads it.
  if (shadow.offsetX == 0 && shadow.offsetY == 4 && shadow.spreadRadius == 0)
    return UIHelper::tileShadow(resolve(shadow.tone), {.blurRadius = shadow.blurRadius});
  return {.color = Color(resolve(shadow.tone)), .offset = {shadow.offsetX, shadow.offsetY}, .blurRadius = shadow.blurRadius,
          .spreadRadius = shadow.spreadRadius};
}

// A gradient wins over a fill, but counts only with exactly two colours. With any other number the
// fill is used, and without a fill the face gets no colour of its own.
BoxDecoration faceOf(const EditionTileLook& look) {
  BoxDecoration face{.borderRadius = BorderRadius::circular(look.cornerRadius)};
  if (look.gradient.size() == 2) {
    const Argb from = resolve(look.gradient[0]), to = resolve(look.gradient[1]);
    // Even: the colours spread from edge to edge.
    face.gradient = look.evenGradient ? UIHelper::tileGradient(from, to, {.stops = std::vector<double>{}})
                                      : UIHelper::tileGradient(from, to);
  } else if (look.fill) {
    face.color = Color(resolve(*look.fill));
  }
  if (look.border) face.border = Border::all({.color = Color(resolve(*look.border)), .width = look.borderWidth});
  if (look.shadow) face.boxShadow = {shadowOf(*look.shadow)};
  return face;
}

// The cardIcon kind leaves the size to HomeCardIcon. Otherwise the type's icon is a square whose
// share is a percentage of the screen height: 6 on a screen 800 high gives 48, and no share gives
// 45.
ViewRef iconOf(const TileModel& tile, const IconLook& icon, double screenHeight) {
  if (icon.kind == TileIconKind::cardIcon) return HomeCardIcon(tile);
  const double side = icon.heightShare ? screenHeight * *icon.heightShare / 100 : 45;
  return Image::asset(UIHelper::getTileIcon(tile.type).path, {.width = side, .height = side});
}

// In the stacked cases the icon is the last child, so that it paints over its backdrop.
ViewRef iconAreaOf(const TileModel& tile, const IconLook& look, double screenHeight) {
  ViewRef icon = Center(iconOf(tile, look, screenHeight));
  switch (look.backdrop) {
    case IconBackdrop::none: return icon;
    case IconBackdrop::whiteCircle:
      // The circle fills the largest square left inside an inset of 10: an area 100 by 160 gives a
      // diameter of 80.
      return Stack({.alignment = Alignments::center,
                    .children = {Positioned::fill(Padding(
                                     {.padding = EdgeInsets::all(10),
                                      .child = Center(AspectRatio({.aspectRatio = 1,
                                                                   .child = Container({.decoration = BoxDecoration{
                                                                                           .color = Color(0x66FFFFFF),
                                                                                           .shape = BoxShape::circle}})}))})),
                                 icon}});
    case IconBackdrop::editionImage:
      return Stack({.alignment = Alignments::center,
                    .children = {Positioned::fill(Center(Image::asset(look.backdropImage, {.errorView = SizedBox::shrink()}))), icon}});
    case IconBackdrop::redPanel:
      // The larger radii are on the right, the side that faces the text column.
      return Container({.decoration = BoxDecoration{.color = Color(redPanel),
                                                    .borderRadius = BorderRadius{.topLeft = 10, .topRight = 80,
                                                                                 .bottomLeft = 10, .bottomRight = 80}},
                        .child = icon});
  }
  return icon;
}

// The look's font size applies to the plain text alone; HomeCardTitle receives just the colour.
ViewRef titleOf(const TileModel& tile, const TitleLook& look) {
  const Argb color = resolve(look.color);
  if (look.cardTitle) return HomeCardTitle(tile.title, {.color = color});
  return Text(tile.title, {.style = TextStyle{.color = Color(color), .fontSize = look.fontSize, .fontWeight = FontWeight::w600}});
}

// An empty result makes the build method leave out the chevrons together with their padding. A
// plain chevron's share is a percentage of the screen height, so 2 on a screen 800 high gives 16;
// without a share the size is 12.
std::optional<ViewRef> chevronsOf(const ChevronLook& look, double screenHeight) {
  const Argb color = resolve(look.color);
  switch (look.kind) {
    case ChevronKind::none: return std::nullopt;
    case ChevronKind::cardArrow: return HomeCardArrow({.color = color});
    case ChevronKind::plain:
      return HomeCardArrow({.color = color, .size = look.heightShare ? screenHeight * *look.heightShare / 100 : 12});
  }
  return std::nullopt;
}

// The layer's type picks the branch at compile time. The visit runs the lambda before it returns,
// so the face can be captured by reference.
ViewRef onLowerLayer(const LowerLayer& lower, ViewRef face) {
  return std::visit(
      [&face](const auto& layer) -> ViewRef {
        using Layer = std::decay_t<decltype(layer)>;
        if constexpr (std::is_same_v<Layer, BaseLayer>) {
          // This layer adds no padding, so its white shows just where the face leaves it
          // uncovered, as at rounder corners or through a translucent colour.
          return Container({.decoration = BoxDecoration{.color = Colors::white,
                                                        .borderRadius = BorderRadius::circular(cornerRadius),
                                                        .boxShadow = {shadowOf(layer.shadow)}},
                            .child = face});
        } else if constexpr (std::is_same_v<Layer, Underlay>) {
          BoxDecoration band{.color = Color(resolve(layer.color)), .borderRadius = BorderRadius::circular(cornerRadius)};
          if (layer.blackBorderWidth) band.border = Border::all({.color = Colors::black, .width = *layer.blackBorderWidth});
          // The bottom padding keeps the face 6 short of the band's lower edge; without it the
          // face would cover the band.
          return Container({.padding = EdgeInsets::only(0, 0, 0, underlayBand), .decoration = band, .child = face});
        } else if constexpr (std::is_same_v<Layer, Plate>) {
          // The plate starts 5 in at the left and top and stops 5 short of the bottom; the face
          // stops 2.5 short of the right and 10 of the bottom, so the plate shows along both.
          return Stack({.children = {Positioned::fill(Padding({.padding = EdgeInsets::only(5, 5, 0, 5),
                                                              .child = Container({.color = Color(resolve(layer.color))})})),
                                     Padding({.padding = EdgeInsets::only(0, 0, 2.5, 10), .child = face})}});
        } else {
          return face;
        }
      },
      lower);
}

}  // namespace

ViewRef SplitCardTile::build(BuildContext& context) const {
  const ScreenSize screen = UIHelper::screenSizeOf(context);
  // The two spacers share the free height, which centres the title in the space above the
  // chevrons.
  Views text = {SizedBox({.height = 5}), Spacer(), Padding({.padding = EdgeInsets::all(8), .child = titleOf(tile, look->title)}),
                Spacer()};
  if (auto chevrons = chevronsOf(look->chevrons, screen.height))
    text.push_back(Padding({.padding = EdgeInsets::only(0, 0, 7, 10), .child = *chevrons}));
  // The flex values divide the width by ratio: 3 and 5 on a card 192 wide give 72 and 120.
  ViewRef content = Row({.children = {Expanded({.flex = look->iconFlex, .child = iconAreaOf(tile, look->icon, screen.height)}),
                                      Expanded({.flex = look->textFlex,
                                                .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                                                 .crossAxisAlignment = CrossAxisAlignment::start,
                                                                 .children = std::move(text)})})}});
  // This inset lies inside the face, so the face's colour still paints the strip below the
  // content.
  if (look->contentBottomInset > 0)
    content = Padding({.padding = EdgeInsets::only(0, 0, 0, look->contentBottomInset), .child = content});

  // The width share is a fraction, unlike the percentages used for icon and chevron sizes: 0.48 of
  // 400 is 192.
  ViewRef card = onLowerLayer(look->lower, Container({.width = screen.width * look->widthShare, .decoration = faceOf(*look),
                                                     .child = content}));
  const OuterGap& gap = look->gap;
  // The gap is given in screen units or in plain lengths, as screenShares says. It goes round the
  // tap area, so it is not part of what the tap area wraps.
  const EdgeInsets outer = gap.screenShares
                               ? EdgeInsets::symmetric(UIHelper::widthUnits(screen, gap.across), UIHelper::heightUnits(screen, gap.down))
                               : EdgeInsets::symmetric(gap.across, gap.down);
  return Padding({.padding = outer, .child = tileTapArea(context, tile, card)});
}

}  // namespace app
