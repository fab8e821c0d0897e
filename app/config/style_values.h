#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Plain style values of the edition record. They are data only, so the record can be filled
// before any view exists; the view layer turns them into its own styles where it draws them.

// 32-bit ARGB.
using Argb = std::uint32_t;

namespace argb {
inline constexpr Argb white = 0xFFFFFFFF;
inline constexpr Argb black = 0xFF000000;
inline constexpr Argb transparent = 0x00000000;
}  // namespace argb

struct TextStyleValue {
  std::optional<Argb> color;
  std::optional<double> fontSize;
  std::optional<int> fontWeight;  // 100 … 900

  bool operator==(const TextStyleValue&) const = default;
};

struct Insets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static constexpr Insets symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  bool operator==(const Insets&) const = default;
};

enum class Axis { horizontal, vertical };

// Alignment in the toolkit's -1 … 1 coordinates (topCenter is {0, -1}).
struct AlignmentValue {
  double x = 0;
  double y = 0;

  static constexpr AlignmentValue topCenter() { return {0, -1}; }
  bool operator==(const AlignmentValue&) const = default;
};

struct LinearGradientValue {
  std::vector<Argb> colors;
  std::vector<double> stops;  // empty: evenly spread
  AlignmentValue begin{0, -1};
  AlignmentValue end{0, 1};

  bool operator==(const LinearGradientValue&) const = default;
};

// An outlined border with rounded corners.
struct OutlineBorderValue {
  double radius = 0;
  double width = 1;
  Argb color = argb::black;

  bool operator==(const OutlineBorderValue&) const = default;
};

// The look of a text input: fill, hint colour, counter text and one border used in every state.
struct InputDecorationValue {
  std::optional<Argb> fillColor;
  std::optional<Argb> hintColor;
  std::optional<std::string> counterText;
  std::optional<OutlineBorderValue> border;

  bool operator==(const InputDecorationValue&) const = default;
};

}  // namespace app
