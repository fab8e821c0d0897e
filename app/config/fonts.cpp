/*
 * Maps a font to its family name or its qualified text, giving an empty string for a value outside
 * the enum.
 */
#include "app/config/fonts.h"

namespace app {

std::string fontFamilyName(Fonts font) {
  switch (font) {
    case Fonts::poppins: return "Poppins";
  }
  return {};
}

std::string toString(Fonts font) {
  switch (font) {
    case Fonts::poppins: return "Fonts.poppins";
  }
  return {};
}

}  // namespace app
