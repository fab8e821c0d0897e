/*
 * Converts dashboard look positions to enum values, with a range check, and enum values to text.
 */
#include "app/config/themes.h"

#include <stdexcept>

namespace app {

Themes themeAt(int index) {
  if (index < 0 || index >= themeCount) throw std::out_of_range("no look at position " + std::to_string(index));
  // Position 5 has no enumerator but is still valid, and toString reads it as "Themes.theme5".
  return static_cast<Themes>(index);
}

std::string toString(Themes theme) {
  if (theme == Themes::themeTessivar) return "Themes.themeTessivar";
  return "Themes.theme" + std::to_string(themeIndex(theme));
}

}  // namespace app
