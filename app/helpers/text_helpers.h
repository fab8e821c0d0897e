#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app::UIHelper {

// The avatar letter: the first character in upper case; empty for null or empty text.
std::string getNameFirsrLater(std::optional<std::string_view> text);
// Each part between single blanks with its first character upper case and the rest lower case.
std::string capitalizeEachWord(std::string_view text);
// Every "<br>" (exactly so) becomes a line break.
std::string removeBrTag(std::string_view text);
// Every character outside A-Z, a-z and 0-9 becomes one blank.
std::string replaceSpecialCharacters(std::string_view text);
// Whether anything tag-like ("<…>") occurs.
bool isHTML(std::string_view text);
// Whether the HTML carries maths markup: a math element or class, TeX delimiters \( \) \[ \] or
// dollars, or a data-latex attribute.
bool containsMathTag(std::string_view html);
// Column letters: 1 A, 26 Z, 27 AA, 702 ZZ, 703 AAA; empty for 0 and below.
std::string getAlphabetFromNumber(std::int64_t number);

}  // namespace app::UIHelper
