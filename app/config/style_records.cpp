/*
 * Gives a tab style's qualified name, or an empty string for a value outside the enum.
 */
#include "app/config/style_records.h"

namespace app {

std::string toString(TabBarStyle style) {
  switch (style) {
    case TabBarStyle::buttons: return "TabBarStyle.buttons";
    case TabBarStyle::normal: return "TabBarStyle.normal";
  }
  return {};
}

}  // namespace app
