#pragma once

#include <algorithm>
#include <cmath>

#include "engine/views/text_style.h"

namespace engine {

// Relative luminance of an opaque colour, as the accessibility guidelines define it.
inline double relativeLuminance(Color c) {
  auto channel = [](std::uint32_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((c.argb >> 16) & 0xFF) + 0.7152 * channel((c.argb >> 8) & 0xFF) + 0.0722 * channel(c.argb & 0xFF);
}

// From 1 (same) to 21 (black on white); body text wants at least 4.5.
inline double contrastRatio(Color a, Color b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// White or near-black, whichever reads better on `background`.
inline Color readableOn(Color background) {
  constexpr Color dark = 0xFF212121;
  return contrastRatio(Colors::white, background) >= contrastRatio(dark, background) ? Colors::white : dark;
}

}  // namespace engine
