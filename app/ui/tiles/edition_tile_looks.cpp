/*
 * Holds the tables of fixed split-card looks and finds one by theme index. Small helpers build
 * tones and common card shapes, two builder functions combine them into an edition table and a
 * numbered-theme table, and each table is built once, on first use. The looks store tones instead
 * of final colours; resolve turns a tone into a colour, reading the primary colour from the
 * configuration at that moment. A cached look thus still follows the edition's primary colour.
 */
#include <algorithm>

#include "app/config/flavor_config.h"
#include "app/ui/tiles/edition_tile_look.h"

namespace app {

Argb resolve(const Tone& tone) {
  // The configuration is touched only for a tone without a colour, so fixed tones resolve without
  // it.
  const Argb color = tone.color ? *tone.color : FlavorConfig::instance().primaryColor;
  if (!tone.opacity) return color;
  // Replaces the colour's own alpha instead of multiplying it. Adding 0.5 rounds to the nearest
  // step: 0.75 gives 191.75, cut to 191 (0xBF), so 0xFFEEA301 becomes 0xBFEEA301. The opacity must
  // lie between 0 and 1, or the alpha no longer fits its eight bits.
  return (static_cast<Argb>(*tone.opacity * 255 + 0.5) << 24) | (color & 0x00FFFFFF);
}

namespace {

constexpr Argb red = 0xFFF44336;
constexpr Argb lightGrey = 0xFFE0E0E0;
constexpr Argb midGrey = 0xFF9E9E9E;

// With neither colour nor opacity set, this resolves to the primary colour with its own alpha.
const Tone primary{};
// Keeps the alpha written in the colour, so a see-through value such as 0x1E7EC6DC stays
// see-through.
Tone fixed(Argb color) { return {.color = color}; }
// The colour is left unset on purpose: the opacity is then applied to whatever the primary colour
// is when the tone is resolved.
Tone primaryAt(double opacity) { return {.opacity = opacity}; }
Tone at(Argb color, double opacity) { return {.color = color, .opacity = opacity}; }
// The rest comes from the ShadowLook defaults: blur 9, 4 down, no spread. Looks that need other
// values spell out a ShadowLook.
ShadowLook shadowOf(Tone tone) { return {.tone = tone}; }

const TitleLook whiteTitle{.color = fixed(argb::white)};
const ChevronLook whiteChevrons{.color = fixed(argb::white)};
// Shares of the screen in per cent: on a screen 400 wide and 800 high this is 4 across and 8 down.
const OuterGap wideGap{.across = 1, .down = 1, .screenShares = true};
// Half the wide gap, so 2 across and 4 down on the same 400 by 800 screen.
const OuterGap narrowGap{.across = 0.5, .down = 0.5, .screenShares = true};
const IconLook cardIcon{.kind = TileIconKind::cardIcon};

// White with a primary border of `width` and the light grey shadow: shared by several editions.
EditionTileLook whiteCard(int index, const char* name, double width, std::optional<ShadowLook> shadow = shadowOf(fixed(lightGrey))) {
  // A caller that passes no shadow gets the light grey one; passing an empty optional would give a
  // card without any.
  return {.themeIndex = index, .name = name, .fill = fixed(argb::white), .border = primary, .borderWidth = width,
          .shadow = shadow};
}
// Leaves fill, gradient and shadow unset, so the border is all that this look adds to the
// defaults.
EditionTileLook outlined(int index, const char* name, Tone border = primary) {
  return {.themeIndex = index, .name = name, .border = border};
}
// The underlay and the border are separate tones because some editions give them different
// colours, as SolvarineTile does with red under a primary border.
EditionTileLook underlaid(int index, const char* name, Tone underlay, Tone border, double width = 1) {
  return {.themeIndex = index, .name = name, .lower = Underlay{.color = underlay}, .fill = fixed(argb::white),
          .border = border, .borderWidth = width};
}
// Leaves evenGradient false, so the second colour is reached at 0.75 of the way and not at the far
// edge. The border is primary unless a caller gives another.
EditionTileLook gradientCard(int index, const char* name, Tone from, Tone to, std::optional<Tone> border = primary) {
  return {.themeIndex = index, .name = name, .gradient = {from, to}, .border = border};
}
// Takes the look by value and returns the changed copy, so it can wrap any of the helpers above
// inside the table.
EditionTileLook withIcon(EditionTileLook look, IconLook icon) {
  look.icon = std::move(icon);
  return look;
}

std::vector<EditionTileLook> buildLooks() {
  // Fields left out keep the defaults of EditionTileLook, so changing a default there restyles the
  // entries that do not set it. Designated fields must stay in the order of their declaration, or
  // the code does not compile. The order of the entries is free, but an index may appear only
  // once, as the lookup stops at the first match.
  std::vector<EditionTileLook> looks = {
      {.themeIndex = 79, .name = "AbroveltTile", .gap = wideGap, .lower = BaseLayer{shadowOf(fixed(0x1E7EC6DC))},
       .gradient = {at(0xFFEEA301, 0.75), at(0xFFEEA301, 0.2)}, .border = primary, .icon = {.heightShare = 4},
       .title = {.fontSize = 15}, .chevrons = {.heightShare = 1}},
      {.themeIndex = 64, .name = "AmbrosvelTile", .fill = fixed(argb::white), .border = fixed(0xFF526890),
       .shadow = shadowOf(fixed(lightGrey))},
      whiteCard(73, "BellostruxTile", 2),
      underlaid(61, "BistrovaneTile", primary, primary, 2),
      {.themeIndex = 39, .name = "CindravelTile", .fill = fixed(0xFFF7B130),
       .icon = {.backdrop = IconBackdrop::editionImage, .backdropImage = "assets/images/flavors/cindravel/tile_background.png"},
       .title = whiteTitle, .chevrons = whiteChevrons},
      outlined(37, "CrumbelisTile"),
      {.themeIndex = 26, .name = "CuvandrelTile", .fill = fixed(0xFF9AD3FF), .icon = {.backdrop = IconBackdrop::whiteCircle},
       .chevrons = {.kind = ChevronKind::none}},
      {.themeIndex = 48, .name = "DelvoraithTile", .lower = BaseLayer{shadowOf(fixed(0x1EFFC007))},
       .gradient = {at(0xFFFFC007, 0.53), at(0xFFFFC007, 0)}, .border = primary},
      {.themeIndex = 55, .name = "DorvimeskTile", .gradient = {at(0xFFFEFFFB, 0.24), at(0xFFE31E24, 0)}, .border = primary,
       .icon = cardIcon, .title = {.cardTitle = true}},
      underlaid(30, "EbrollineTile", fixed(red), fixed(red)),
      {.themeIndex = 77, .name = "ElquavenTile", .gap = narrowGap, .widthShare = 0.48, .iconFlex = 3, .textFlex = 5,
       .fill = fixed(argb::white), .border = primary, .shadow = shadowOf(primaryAt(0.1)), .icon = cardIcon,
       .title = {.color = fixed(0xFF092E7D), .cardTitle = true},
       .chevrons = {.kind = ChevronKind::cardArrow, .color = fixed(0xFF092E7D)}},
      outlined(43, "EsquavelTile"),
      withIcon(underlaid(35, "FandrelowTile", primary, primary, 2), cardIcon),
      {.themeIndex = 44, .name = "FostrilanTile", .fill = fixed(0xFFF7941D), .title = whiteTitle, .chevrons = whiteChevrons,
       .contentBottomInset = 6},
      underlaid(41, "FrendaloTile", fixed(red), fixed(red)),
      {.themeIndex = 53, .name = "GandolvriTile", .lower = Underlay{.color = primary, .blackBorderWidth = 1.5},
       .fill = fixed(argb::white), .border = primary},
      withIcon(whiteCard(63, "GlostravinTile", 1), cardIcon),
      outlined(38, "HestrovanTile"),
      {.themeIndex = 51, .name = "HobrantelTile", .gradient = {fixed(0xFF3EB2E8), fixed(0xFF9EDEFC)}, .border = fixed(argb::black),
       .shadow = ShadowLook{.tone = fixed(0xFFBDBDBD), .blurRadius = 4}},
      {.themeIndex = 25, .name = "HollivastTile", .fill = fixed(argb::black),
       .icon = {.kind = TileIconKind::cardIcon, .backdrop = IconBackdrop::editionImage,
                .backdropImage = "assets/images/flavors/hollivast/tile_background.png"},
       .title = whiteTitle, .chevrons = whiteChevrons},
      whiteCard(75, "IvrendoltTile", 2),
      withIcon(underlaid(49, "JastromelTile", fixed(0xFFF08125), primary), cardIcon),
      whiteCard(71, "JorquessaTile", 2),
      whiteCard(59, "JuvessioTile", 2),
      whiteCard(58, "KalvestriTile", 1),
      {.themeIndex = 70, .name = "KovalindreTile", .fill = fixed(argb::white), .border = fixed(0xFF09C3C8), .borderWidth = 2,
       .shadow = shadowOf(fixed(lightGrey))},
      {.themeIndex = 56, .name = "LombrasicTile", .lower = BaseLayer{shadowOf(at(0xFF0379E2, 0.1))},
       .gradient = {at(0xFF0379E2, 0.15), at(0xFF027AE4, 0.02)}, .border = primary},

      {.themeIndex = 24, .name = "VendrabolTile", .fill = fixed(argb::black), .icon = {.backdrop = IconBackdrop::redPanel},
       .title = whiteTitle, .chevrons = whiteChevrons},
      {.themeIndex = 27, .name = "TrombelisTile", .fill = primary, .title = whiteTitle, .chevrons = whiteChevrons},
      {.themeIndex = 28, .name = "XandolureTile", .lower = Underlay{.color = primary},
       .gradient = {fixed(0xFF6DDBFA), fixed(argb::white)}, .evenGradient = true, .border = fixed(argb::white)},
      outlined(29, "TavrimoseTile"),
      {.themeIndex = 31, .name = "QuendavorTile", .gradient = {fixed(0xFFDFF2CA), fixed(0xFFE8F7E4)}, .evenGradient = true,
       .shadow = ShadowLook{.tone = fixed(lightGrey), .blurRadius = 5, .offsetX = 1, .offsetY = 0, .spreadRadius = 5}},
      outlined(32, "VarnebboTile", fixed(0xFFFE8D00)),
      outlined(33, "LustravelTile"),
      gradientCard(34, "UlvestromTile", at(0xFFFFD7D9, 0.5), fixed(0xFFFFBABD)),
      {.themeIndex = 36, .name = "OltrevaneTile", .gradient = {fixed(0x00741012), fixed(0x1A741012)}, .evenGradient = true,
       .border = primary},
      gradientCard(40, "TormeliqaTile", at(0xFF3E4095, 0.15), at(0xFF3E4095, 0.01), fixed(0xFF007744)),
      gradientCard(42, "YoltravinTile", fixed(0xFFE8FF88), fixed(0xFFFEFFFB)),
      {.themeIndex = 45, .name = "ZestomariTile", .lower = Underlay{.color = primary}, .title = whiteTitle,
       .chevrons = whiteChevrons},
      {.themeIndex = 46, .name = "QuarmestoTile", .lower = Underlay{.color = fixed(0xFFAC2C43)},
       .gradient = {fixed(0xFFFEEF22), fixed(0xFFFFFBC3)}, .border = fixed(0xFFAC2C43)},
      gradientCard(47, "SelvaquinTile", at(0xFFDDEF20, 0), at(0xFF87EB00, 0.24)),
      underlaid(50, "SolvarineTile", fixed(red), primary),
      underlaid(52, "NurvalentTile", fixed(0x66003CB2), fixed(argb::black)),
      gradientCard(54, "WelquadraTile", at(0xFFFEFFFB, 0.24), at(0xFFE31E24, 0)),
      underlaid(60, "VaskorinTile", primary, primary, 2),
      whiteCard(62, "LoquevalTile", 1),
      whiteCard(65, "MendraskoTile", 1),
      whiteCard(66, "ZorbelundTile", 2),
      {.themeIndex = 67, .name = "UrsavelloTile", .gap = wideGap, .lower = BaseLayer{shadowOf(fixed(0x1E7EC6DC))},
       .gradient = {at(0xFF7EC6DC, 0.53), at(argb::white, 0)}, .border = primary, .icon = cardIcon,
       .title = {.fontSize = 15}, .chevrons = {.heightShare = 1}},
      whiteCard(68, "MistovaleTile", 1, shadowOf(fixed(midGrey))),
      whiteCard(72, "RindovastTile", 2, shadowOf(primaryAt(0.5))),
      whiteCard(74, "YorvellineTile", 2),
      {.themeIndex = 76, .name = "WembrastilTile", .gap = narrowGap, .widthShare = 0.48, .iconFlex = 3, .textFlex = 5,
       .fill = fixed(argb::transparent), .border = primary, .borderWidth = 2.5, .icon = cardIcon,
       .title = {.cardTitle = true}, .chevrons = {.kind = ChevronKind::cardArrow}},
  };
  return looks;
}


// The numbered themes whose fixed look is a split card: each ignores the tile style.
std::vector<EditionTileLook> buildThemeLooks() {
  // Leaves the colour at the TitleLook default, which is black.
  const TitleLook cardTitle{.cardTitle = true};
  auto cardTitleIn = [](Tone color) { return TitleLook{.color = color, .cardTitle = true}; };
  auto cardArrowIn = [](Tone color) { return ChevronLook{.kind = ChevronKind::cardArrow, .color = color}; };
  const ChevronLook blackArrow = cardArrowIn(fixed(argb::black));
  // White, beside a wide text column: the looks of themes 5, 9, 10 and 11.
  auto wideWhite = [&](int index, const char* name) {
    // With flex 3 and 5 the icon area gets three eighths of the width and the text five eighths.
    // Border and shadow stay unset here; the themes below add their own.
    return EditionTileLook{.themeIndex = index, .name = name, .gap = narrowGap, .widthShare = 0.48, .iconFlex = 3, .textFlex = 5,
                           .fill = fixed(argb::white), .icon = cardIcon, .title = cardTitle, .chevrons = blackArrow};
  };
  // One ink colours both the title and the arrows, so the two cannot drift apart. Width share and
  // flex values stay at their defaults, unlike in the wide cards.
  auto narrow = [&](int index, const char* name, Tone fill, Tone ink) {
    return EditionTileLook{.themeIndex = index, .name = name, .gap = narrowGap, .fill = fill, .icon = cardIcon,
                           .title = cardTitleIn(ink), .chevrons = cardArrowIn(ink)};
  };
  // A translucent primary gradient over a white base layer, with a plain title and small chevrons.
  auto washed = [&](int index, const char* name, double from, double to, double radius, double titleSize) {
    // The two opacities replace the alpha of the primary colour: 0.75 to 0.15 runs from alpha 191
    // to 38, and 0.25 to 0.06 from 64 to 15.
    return EditionTileLook{.themeIndex = index, .name = name, .gap = wideGap, .lower = BaseLayer{shadowOf(fixed(0x1E7EC6DC))},
                           .cornerRadius = radius, .gradient = {primaryAt(from), primaryAt(to)}, .border = primary,
                           .icon = cardIcon, .title = {.fontSize = titleSize}, .chevrons = {.heightShare = 1}};
  };

  // The index counts from 0 and the name from 1, so index 5 is ThemeSixTile; the same step of one
  // holds throughout this table. Each call returns a separate look, so the changes below touch
  // this theme alone.
  EditionTileLook six = wideWhite(5, "ThemeSixTile");
  six.border = primary;
  six.shadow = shadowOf(primaryAt(0.4));
  EditionTileLook ten = wideWhite(9, "ThemeTenTile");
  ten.border = fixed(0xFF424242);
  ten.borderWidth = 1.5;
  // Only the title turns primary; the arrows keep the black set by wideWhite.
  ten.title = cardTitleIn(primary);
  EditionTileLook eleven = wideWhite(10, "ThemeElevenTile");
  // Has a shadow but no border, where the sixth theme has both.
  eleven.shadow = shadowOf(primaryAt(0.3));
  eleven.title = cardTitleIn(primary);
  eleven.chevrons = cardArrowIn(primary);
  EditionTileLook twelve = wideWhite(11, "ThemeTwelveTile");
  twelve.border = primary;
  twelve.title = cardTitleIn(primary);
  twelve.chevrons = cardArrowIn(primary);
  EditionTileLook fourteen = narrow(13, "ThemeFourteenTile", fixed(argb::white), fixed(0xFF212121));
  // Repeats the ink passed to narrow in the line above; the helper sets no border, so a new ink
  // has to be changed in both places.
  fourteen.border = fixed(0xFF212121);
  fourteen.borderWidth = 1.25;

  // Sorted by index, from 5 to 14, which keeps clear of the edition table, whose indexes start at
  // 24.
  return {
      six,
      narrow(6, "ThemeSevenTile", primary, fixed(argb::white)),
      washed(7, "ThemeEightTile", 0.75, 0.15, 10, 14),
      washed(8, "ThemeNineTile", 0.25, 0.06, 20, 15.5),
      ten,
      eleven,
      twelve,
      narrow(12, "ThemeThirteenTile", primary, fixed(argb::black)),
      fourteen,
      // A primary plate showing along the right and bottom edges of a square white card.
      {.themeIndex = 14, .name = "ThemeFifteenTile", .lower = Plate{primary}, .cornerRadius = 0, .fill = fixed(argb::white),
       .border = primary, .borderWidth = 2.2, .icon = cardIcon, .title = {.fontSize = 14}},
  };
}

}  // namespace

const std::vector<EditionTileLook>& editionTileLooks() {
  // Built at the first call and kept until the program ends, so references and pointers into it
  // stay valid. The tables use constants of this file that are set up at start-up, so another
  // file's static initialiser must not call this.
  static const std::vector<EditionTileLook> looks = buildLooks();
  return looks;
}

const std::vector<EditionTileLook>& themeTileLooks() {
  // Kept apart from the edition table so that callers can list either group alone; lifetime and
  // first-call rule are the same.
  static const std::vector<EditionTileLook> looks = buildThemeLooks();
  return looks;
}

const EditionTileLook* editionTileLookFor(int index) {
  // Naming both tables in the list builds both at the first lookup, even when the first one holds
  // the match. Editions are searched first and would win if an index were ever in both.
  for (const auto* looks : {&editionTileLooks(), &themeTileLooks()}) {
    auto found = std::find_if(looks->begin(), looks->end(), [index](const EditionTileLook& look) { return look.themeIndex == index; });
    // Points into the static table: the caller must not delete it and may keep it.
    if (found != looks->end()) return &*found;
  }
  // Reached for indexes in neither table, such as 57 or anything below 5, so callers need to test
  // for null.
  return nullptr;
}

}  // namespace app
