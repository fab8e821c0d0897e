#pragma once

#include <string_view>

namespace platform {

// A header line's part as libcurl hands it over, without the blanks around it and the line's end.
std::string_view trimHeaderText(std::string_view text);

// Header names (and media types) compare in ASCII without regard to case, whatever the
// process's locale.
bool sameHeaderName(std::string_view a, std::string_view b);

}  // namespace platform
