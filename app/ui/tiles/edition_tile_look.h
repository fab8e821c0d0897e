#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/config/style_values.h"

namespace app {

// A colour of a look: a fixed one or the edition's primary (read when the tile is built), with
// its opacity replaced when one is given.
struct Tone {
  std::optional<Argb> color{};  // none: the primary colour
  std::optional<double> opacity{};
};
Argb resolve(const Tone& tone);

struct ShadowLook {
  Tone tone{};
  double blurRadius = 9;
  double offsetX = 0, offsetY = 4;
  double spreadRadius = 0;
};

// What lies under the face: nothing; a white base layer with a shadow right under a see-through
// face; an underlay whose colour shows as a 6-high band below the face; or a plate that shows
// along the face's right and bottom edges.
struct NoLowerLayer {};
struct BaseLayer {
  ShadowLook shadow;
};
struct Underlay {
  Tone color;
  std::optional<double> blackBorderWidth{};
};
struct Plate {
  Tone color;
};
using LowerLayer = std::variant<NoLowerLayer, BaseLayer, Underlay, Plate>;

// The gap round the tile: logical pixels, or shares of the screen (per cent of its width across
// and of its height down).
struct OuterGap {
  double across = 5, down = 5;
  bool screenShares = false;
};

enum class TileIconKind {
  typeIcon,  // the type's built-in icon
  cardIcon,  // HomeCardIcon: a remote tile's own image where it has one
};
enum class IconBackdrop { none, whiteCircle, editionImage, redPanel };

struct IconLook {
  TileIconKind kind = TileIconKind::typeIcon;
  // Square side of the type icon: 45, or a share of the screen height.
  std::optional<double> heightShare{};
  IconBackdrop backdrop = IconBackdrop::none;
  std::string backdropImage{};  // for editionImage
};

struct TitleLook {
  Tone color{.color = argb::black};
  double fontSize = 17;
  bool cardTitle = false;  // HomeCardTitle instead of plain text
};

enum class ChevronKind { none, plain, cardArrow };
struct ChevronLook {
  ChevronKind kind = ChevronKind::plain;
  Tone color{.color = argb::black};
  std::optional<double> heightShare{};  // plain chevrons are 12 unless a share of the height is given
};

// One split card: the face with its icon area and text column, fixed in the look (the tile's own
// colour fields and the tile style do not apply). Editions' looks and the numbered themes' fixed
// looks share it.
struct EditionTileLook {
  int themeIndex = 0;
  const char* name = "";  // the tile view's name
  OuterGap gap{};
  double widthShare = 0.43;
  int iconFlex = 2, textFlex = 3;
  LowerLayer lower{};
  double cornerRadius = 10;  // of the face
  std::optional<Tone> fill{};
  std::vector<Tone> gradient{};
  bool evenGradient = false;  // colours spread edge to edge instead of stops at 0 and 0.75
  std::optional<Tone> border{};
  double borderWidth = 1;
  std::optional<ShadowLook> shadow{};
  IconLook icon{};
  TitleLook title{};
  ChevronLook chevrons{};
  double contentBottomInset = 0;
};

// The split-card look for the theme at `index` (an edition's or a numbered theme's), or null when
// that theme has none.
const EditionTileLook* editionTileLookFor(int index);
// The editions' split cards.
const std::vector<EditionTileLook>& editionTileLooks();
// The numbered themes' fixed looks that are split cards too.
const std::vector<EditionTileLook>& themeTileLooks();

}  // namespace app
