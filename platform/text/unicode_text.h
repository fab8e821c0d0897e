#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 text operations with the script languages' meaning.

// Without leading and trailing Unicode white space (the set of White_Space plus the byte order
// mark), as the languages' trim() does.
std::string_view trimWhiteSpace(std::string_view text);

// Simple per-character case mapping over all of Unicode; invalid bytes pass unchanged.
std::string toUpperText(std::string_view text);
std::string toLowerText(std::string_view text);

// The bytes of the first character (empty for empty text).
std::string_view firstCharacter(std::string_view text);

// The length the script languages report: UTF-16 code units.
std::size_t utf16Length(std::string_view text);

}  // namespace platform
