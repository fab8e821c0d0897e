#include <algorithm>

#include "app/config/flavor_config.h"
#include "app/ui/tiles/edition_tile_look.h"

namespace app {

Argb resolve(const Tone& tone) {
  const Argb color = tone.color ? *tone.color : FlavorConfig::instance().primaryColor;
  if (!tone.opacity) return color;
  return (static_cast<Argb>(*tone.opacity * 255 + 0.5) << 24) | (color & 0x00FFFFFF);
}

namespace {

constexpr Argb red = 0xFFF44336;
constexpr Argb lightGrey = 0xFFE0E0E0;
constexpr Argb midGrey = 0xFF9E9E9E;

const Tone primary{};
Tone fixed(Argb color) { return {.color = color}; }
Tone primaryAt(double opacity) { return {.opacity = opacity}; }
Tone at(Argb color, double opacity) { return {.color = color, .opacity = opacity}; }
ShadowLook shadowOf(Tone tone) { return {.tone = tone}; }

const TitleLook whiteTitle{.color = fixed(argb::white)};
const ChevronLook whiteChevrons{.color = fixed(argb::white)};
const OuterGap wideGap{.across = 1, .down = 1, .screenShares = true};
const OuterGap narrowGap{.across = 0.5, .down = 0.5, .screenShares = true};
const IconLook cardIcon{.kind = TileIconKind::cardIcon};

// White with a primary border of `width` and the light grey shadow: shared by several editions.
EditionTileLook whiteCard(int index, const char* name, double width, std::optional<ShadowLook> shadow = shadowOf(fixed(lightGrey))) {
  return {.themeIndex = index, .name = name, .fill = fixed(argb::white), .border = primary, .borderWidth = width,
          .shadow = shadow};
}
EditionTileLook outlined(int index, const char* name, Tone border = primary) {
  return {.themeIndex = index, .name = name, .border = border};
}
EditionTileLook underlaid(int index, const char* name, Tone underlay, Tone border, double width = 1) {
  return {.themeIndex = index, .name = name, .underlay = Underlay{.color = underlay}, .fill = fixed(argb::white),
          .border = border, .borderWidth = width};
}
EditionTileLook gradientCard(int index, const char* name, Tone from, Tone to, std::optional<Tone> border = primary) {
  return {.themeIndex = index, .name = name, .gradient = {from, to}, .border = border};
}
EditionTileLook withIcon(EditionTileLook look, IconLook icon) {
  look.icon = std::move(icon);
  return look;
}

std::vector<EditionTileLook> buildLooks() {
  std::vector<EditionTileLook> looks = {
      {.themeIndex = 79, .name = "abrovelt", .gap = wideGap, .base = BaseLayer{shadowOf(fixed(0x1E7EC6DC))},
       .gradient = {at(0xFFEEA301, 0.75), at(0xFFEEA301, 0.2)}, .border = primary, .icon = {.heightShare = 4},
       .title = {.fontSize = 15}, .chevrons = {.heightShare = 1}},
      {.themeIndex = 64, .name = "ambrosvel", .fill = fixed(argb::white), .border = fixed(0xFF526890),
       .shadow = shadowOf(fixed(lightGrey))},
      whiteCard(73, "bellostrux", 2),
      underlaid(61, "bistrovane", primary, primary, 2),
      {.themeIndex = 39, .name = "cindravel", .fill = fixed(0xFFF7B130),
       .icon = {.backdrop = IconBackdrop::editionImage, .backdropImage = "assets/images/flavors/cindravel/tile_background.png"},
       .title = whiteTitle, .chevrons = whiteChevrons},
      outlined(37, "crumbelis"),
      {.themeIndex = 26, .name = "cuvandrel", .fill = fixed(0xFF9AD3FF), .icon = {.backdrop = IconBackdrop::whiteCircle},
       .chevrons = {.kind = ChevronKind::none}},
      {.themeIndex = 48, .name = "delvoraith", .base = BaseLayer{shadowOf(fixed(0x1EFFC007))},
       .gradient = {at(0xFFFFC007, 0.53), at(0xFFFFC007, 0)}, .border = primary},
      {.themeIndex = 55, .name = "dorvimesk", .gradient = {at(0xFFFEFFFB, 0.24), at(0xFFE31E24, 0)}, .border = primary,
       .icon = cardIcon, .title = {.cardTitle = true}},
      underlaid(30, "ebrolline", fixed(red), fixed(red)),
      {.themeIndex = 77, .name = "elquaven", .gap = narrowGap, .widthShare = 0.48, .iconFlex = 3, .textFlex = 5,
       .fill = fixed(argb::white), .border = primary, .shadow = shadowOf(primaryAt(0.1)), .icon = cardIcon,
       .title = {.color = fixed(0xFF092E7D), .cardTitle = true},
       .chevrons = {.kind = ChevronKind::cardArrow, .color = fixed(0xFF092E7D)}},
      outlined(43, "esquavel"),
      withIcon(underlaid(35, "fandrelow", primary, primary, 2), cardIcon),
      {.themeIndex = 44, .name = "fostrilan", .fill = fixed(0xFFF7941D), .title = whiteTitle, .chevrons = whiteChevrons,
       .contentBottomInset = 6},
      underlaid(41, "frendalo", fixed(red), fixed(red)),
      {.themeIndex = 53, .name = "gandolvri", .underlay = Underlay{.color = primary, .blackBorderWidth = 1.5},
       .fill = fixed(argb::white), .border = primary},
      withIcon(whiteCard(63, "glostravin", 1), cardIcon),
      outlined(38, "hestrovan"),
      {.themeIndex = 51, .name = "hobrantel", .gradient = {fixed(0xFF3EB2E8), fixed(0xFF9EDEFC)}, .border = fixed(argb::black),
       .shadow = ShadowLook{.tone = fixed(0xFFBDBDBD), .blurRadius = 4}},
      {.themeIndex = 25, .name = "hollivast", .fill = fixed(argb::black),
       .icon = {.kind = TileIconKind::cardIcon, .backdrop = IconBackdrop::editionImage,
                .backdropImage = "assets/images/flavors/hollivast/tile_background.png"},
       .title = whiteTitle, .chevrons = whiteChevrons},
      whiteCard(75, "ivrendolt", 2),
      withIcon(underlaid(49, "jastromel", fixed(0xFFF08125), primary), cardIcon),
      whiteCard(71, "jorquessa", 2),
      whiteCard(59, "juvessio", 2),
      whiteCard(58, "kalvestri", 1),
      {.themeIndex = 70, .name = "kovalindre", .fill = fixed(argb::white), .border = fixed(0xFF09C3C8), .borderWidth = 2,
       .shadow = shadowOf(fixed(lightGrey))},
      {.themeIndex = 56, .name = "lombrasic", .base = BaseLayer{shadowOf(at(0xFF0379E2, 0.1))},
       .gradient = {at(0xFF0379E2, 0.15), at(0xFF027AE4, 0.02)}, .border = primary},

      {.themeIndex = 24, .name = "vendrabol", .fill = fixed(argb::black), .icon = {.backdrop = IconBackdrop::redPanel},
       .title = whiteTitle, .chevrons = whiteChevrons},
      {.themeIndex = 27, .name = "trombelis", .fill = primary, .title = whiteTitle, .chevrons = whiteChevrons},
      {.themeIndex = 28, .name = "xandolure", .underlay = Underlay{.color = primary},
       .gradient = {fixed(0xFF6DDBFA), fixed(argb::white)}, .evenGradient = true, .border = fixed(argb::white)},
      outlined(29, "tavrimose"),
      {.themeIndex = 31, .name = "quendavor", .gradient = {fixed(0xFFDFF2CA), fixed(0xFFE8F7E4)}, .evenGradient = true,
       .shadow = ShadowLook{.tone = fixed(lightGrey), .blurRadius = 5, .offsetX = 1, .offsetY = 0, .spreadRadius = 5}},
      outlined(32, "varnebbo", fixed(0xFFFE8D00)),
      outlined(33, "lustravel"),
      gradientCard(34, "ulvestrom", at(0xFFFFD7D9, 0.5), fixed(0xFFFFBABD)),
      {.themeIndex = 36, .name = "oltrevane", .gradient = {fixed(0x00741012), fixed(0x1A741012)}, .evenGradient = true,
       .border = primary},
      gradientCard(40, "tormeliqa", at(0xFF3E4095, 0.15), at(0xFF3E4095, 0.01), fixed(0xFF007744)),
      gradientCard(42, "yoltravin", fixed(0xFFE8FF88), fixed(0xFFFEFFFB)),
      {.themeIndex = 45, .name = "zestomari", .underlay = Underlay{.color = primary}, .title = whiteTitle,
       .chevrons = whiteChevrons},
      {.themeIndex = 46, .name = "quarmesto", .underlay = Underlay{.color = fixed(0xFFAC2C43)},
       .gradient = {fixed(0xFFFEEF22), fixed(0xFFFFFBC3)}, .border = fixed(0xFFAC2C43)},
      gradientCard(47, "selvaquin", at(0xFFDDEF20, 0), at(0xFF87EB00, 0.24)),
      underlaid(50, "solvarine", fixed(red), primary),
      underlaid(52, "nurvalent", fixed(0x66003CB2), fixed(argb::black)),
      gradientCard(54, "welquadra", at(0xFFFEFFFB, 0.24), at(0xFFE31E24, 0)),
      underlaid(60, "vaskorin", primary, primary, 2),
      whiteCard(62, "loqueval", 1),
      whiteCard(65, "mendrasko", 1),
      whiteCard(66, "zorbelund", 2),
      {.themeIndex = 67, .name = "ursavello", .gap = wideGap, .base = BaseLayer{shadowOf(fixed(0x1E7EC6DC))},
       .gradient = {at(0xFF7EC6DC, 0.53), at(argb::white, 0)}, .border = primary, .icon = cardIcon,
       .title = {.fontSize = 15}, .chevrons = {.heightShare = 1}},
      whiteCard(68, "mistovale", 1, shadowOf(fixed(midGrey))),
      whiteCard(72, "rindovast", 2, shadowOf(primaryAt(0.5))),
      whiteCard(74, "yorvelline", 2),
      {.themeIndex = 76, .name = "wembrastil", .gap = narrowGap, .widthShare = 0.48, .iconFlex = 3, .textFlex = 5,
       .fill = fixed(argb::transparent), .border = primary, .borderWidth = 2.5, .icon = cardIcon,
       .title = {.cardTitle = true}, .chevrons = {.kind = ChevronKind::cardArrow}},
  };
  return looks;
}

}  // namespace

const std::vector<EditionTileLook>& editionTileLooks() {
  static const std::vector<EditionTileLook> looks = buildLooks();
  return looks;
}

const EditionTileLook* editionTileLookFor(int index) {
  const auto& looks = editionTileLooks();
  auto found = std::find_if(looks.begin(), looks.end(), [index](const EditionTileLook& look) { return look.themeIndex == index; });
  return found == looks.end() ? nullptr : &*found;
}

}  // namespace app
