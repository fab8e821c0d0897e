/*
 * Value types for the look of text: a packed colour and a style whose fields may be absent. Both
 * compare by value, so inherited data that holds them can tell whether it changed.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A colour as 0xAARRGGBB.
struct Color {
  // Left implicit so that a plain hex number converts, as the constants below rely on.
  constexpr Color(std::uint32_t argb = 0) : argb(argb) {}
  std::uint32_t argb;

  constexpr std::uint8_t alpha() const { return argb >> 24; }
  // Replaces only the top byte: 0xFF2196F3 with alpha 0x80 becomes 0x802196F3. Widening before the
  // shift keeps a high alpha from overflowing a signed int.
  constexpr Color withAlpha(std::uint8_t a) const { return Color((argb & 0x00FFFFFFu) | (std::uint32_t(a) << 24)); }
  // Adding 0.5 rounds to the nearest step, so 0.5 gives 128 and 1.0 gives 255. Opacity must stay
  // within 0 to 1, because an out-of-range conversion is undefined.
  constexpr Color withOpacity(double opacity) const { return withAlpha(static_cast<std::uint8_t>(opacity * 255 + 0.5)); }
  constexpr bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color transparent = 0x00000000;
inline constexpr Color black = 0xFF000000;
inline constexpr Color white = 0xFFFFFFFF;
inline constexpr Color red = 0xFFF44336;
inline constexpr Color green = 0xFF4CAF50;
inline constexpr Color blue = 0xFF2196F3;
inline constexpr Color grey = 0xFF9E9E9E;
inline constexpr Color orange = 0xFFFF9800;
// 0x8A is 138 of 255, about 54 percent opaque.
inline constexpr Color black54 = 0x8A000000;
}  // namespace Colors

enum class FontWeight { w100 = 100, w200 = 200, w300 = 300, normal = 400, w500 = 500, w600 = 600, bold = 700, w800 = 800, w900 = 900 };
enum class FontStyle { normal, italic };
enum class TextDecoration { none, underline, lineThrough, overline };

// Unset fields inherit from the surrounding style (merge).
struct TextStyle {
  std::optional<Color> color{};
  std::optional<double> fontSize{};
  std::optional<FontWeight> fontWeight{};
  std::optional<FontStyle> fontStyle{};
  std::optional<std::string> fontFamily{};
  std::optional<TextDecoration> decoration{};
  std::optional<double> height{};
  std::optional<double> letterSpacing{};
  std::optional<Color> backgroundColor{};

  // `other`'s set fields over this one's.
  TextStyle merge(const TextStyle& other) const;
  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
