/*
 * Picks a reading by the JSON value's kind and sends text through a hexadecimal parser, whose
 * refusal becomes the fallback grey.
 */
#include "app/models/tiles/tile_color.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

#include "app/models/json.h"

namespace app {

namespace {

std::optional<Argb> colorFromHex(std::string text) {
  std::erase(text, '#');
  // "#1A2B3C" becomes "FF1A2B3C" here and is read as 0xFF1A2B3C.
  if (text.size() == 6) text = "FF" + text;
  if (text.size() != 8) return std::nullopt;
  // Needed because from_chars would stop quietly at the first bad digit and keep the part before
  // it.
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); })) return std::nullopt;
  Argb color = 0;
  std::from_chars(text.data(), text.data() + text.size(), color, 16);
  return color;
}

}  // namespace

Argb tileColorFromJson(const models::Json& value) {
  if (value.is_number_unsigned()) return static_cast<Argb>(value.get<std::uint64_t>());
  if (value.is_number_integer()) return static_cast<Argb>(value.get<std::int64_t>());
  if (value.is_string()) return colorFromHex(value.get<std::string>()).value_or(tileFallbackColor);
  return tileFallbackColor;
}

}  // namespace app
