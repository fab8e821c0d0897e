/*
 * Merges text styles and looks up inherited theme, window and text style data through the context.
 * The lookups differ when nothing is found: the theme falls back to defaults, the media query
 * throws, and the text style comes back empty.
 */
#include "engine/views/theme.h"

#include <stdexcept>

namespace engine {

TextStyle TextStyle::merge(const TextStyle& other) const {
  TextStyle out = *this;
  auto take = [](auto& mine, const auto& theirs) {
    // An unset field leaves the base alone: size 14 merged with no size stays 14, merged with 20
    // becomes 20.
    if (theirs) mine = theirs;
  };
  take(out.color, other.color);
  take(out.fontSize, other.fontSize);
  take(out.fontWeight, other.fontWeight);
  take(out.fontStyle, other.fontStyle);
  take(out.fontFamily, other.fontFamily);
  take(out.decoration, other.decoration);
  take(out.height, other.height);
  take(out.letterSpacing, other.letterSpacing);
  take(out.backgroundColor, other.backgroundColor);
  return out;
}

const ThemeData& Theme::of(BuildContext& context) {
  // Static because a reference to it is returned and must outlive the call.
  static const ThemeData fallback;
  const ThemeData* found = context.dependOn<ThemeData>();
  return found ? *found : fallback;
}

const MediaQueryData& MediaQuery::of(BuildContext& context) {
  const MediaQueryData* found = context.dependOn<MediaQueryData>();
  if (!found) throw std::logic_error("No MediaQuery found above " + context.view().typeName());
  return *found;
}

TextStyle DefaultTextStyle::of(BuildContext& context) {
  const DefaultTextStyleData* found = context.dependOn<DefaultTextStyleData>();
  return found ? found->style : TextStyle{};
}

}  // namespace engine
