#pragma once

#include <string>

namespace app {

// The app's font families.
enum class Fonts {
  poppins,
};

// The family name the text renderer asks for: "Poppins".
std::string fontFamilyName(Fonts font);
// "Fonts.poppins".
std::string toString(Fonts font);

}  // namespace app
