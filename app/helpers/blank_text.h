#pragma once

#include <string>
#include <string_view>

namespace app {

// Leading and trailing blanks (spaces, tabs, line and page breaks) removed.
std::string trimmed(std::string_view text);

// Whether the text is empty or blanks only.
bool isBlank(std::string_view text);

}  // namespace app
