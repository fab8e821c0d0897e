/*
 * Defines the plain value types that describe how boxes and text are aligned, fitted and painted.
 * BoxDecoration gathers colour, corners, border, shadows and gradient into one description. The
 * structs compare member by member, so two decorations built separately with equal contents are
 * equal.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/views/geometry.h"
#include "engine/views/text_style.h"

namespace engine {

enum class Axis { horizontal, vertical };
enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch, baseline };
enum class MainAxisSize { min, max };
enum class TextAlign { start, left, center, right, end, justify };
enum class TextOverflow { clip, ellipsis, fade, visible };
enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };
enum class BoxShape { rectangle, circle };

// A point in a box, from (-1,-1) top left to (1,1) bottom right.
struct Alignment {
  double x = 0, y = 0;
  bool operator==(const Alignment&) const = default;
};

namespace Alignments {
// y grows downwards, so the top row has -1; 0 is the middle of an axis.
inline constexpr Alignment topLeft{-1, -1}, topCenter{0, -1}, topRight{1, -1};
inline constexpr Alignment centerLeft{-1, 0}, center{0, 0}, centerRight{1, 0};
inline constexpr Alignment bottomLeft{-1, 1}, bottomCenter{0, 1}, bottomRight{1, 1};
}  // namespace Alignments

struct BorderRadius {
  // Row by row, not clockwise: {1, 2, 3, 4} puts 3 at the bottom left and 4 at the bottom right.
  double topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
  static BorderRadius circular(double r) { return {r, r, r, r}; }
  bool operator==(const BorderRadius&) const = default;
};

struct BorderSide {
  Color color = Colors::black;
  double width = 1;
  bool operator==(const BorderSide&) const = default;
};

struct Border {
  // Clockwise from the top, unlike BorderRadius. An unset side does not compare equal to a side of
  // width 0.
  std::optional<BorderSide> top{}, right{}, bottom{}, left{};
  static Border all(BorderSide side) { return {side, side, side, side}; }
  bool operator==(const Border&) const = default;
};

struct BoxShadow {
  Color color = 0x33000000;
  Offset offset{};
  double blurRadius = 0;
  double spreadRadius = 0;
  bool operator==(const BoxShadow&) const = default;
};

struct LinearGradient {
  std::vector<Color> colors{};
  std::vector<double> stops{};  // empty: evenly spread
  // By default the gradient runs left to right at mid-height, from (-1, 0) to (1, 0).
  Alignment begin = Alignments::centerLeft;
  Alignment end = Alignments::centerRight;
  bool operator==(const LinearGradient&) const = default;
};

struct BoxDecoration {
  std::optional<Color> color{};
  std::optional<BorderRadius> borderRadius{};
  std::optional<Border> border{};
  // Order counts in comparisons: the same shadows listed differently make a different decoration.
  std::vector<BoxShadow> boxShadow{};
  std::optional<LinearGradient> gradient{};
  BoxShape shape = BoxShape::rectangle;
  bool operator==(const BoxDecoration&) const = default;
};

}  // namespace engine
