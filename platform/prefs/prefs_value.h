#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using TextList = std::vector<std::string>;

// The kinds a preference can hold; a key holds one kind at a time.
using PrefValue = std::variant<std::string, std::int64_t, double, bool, TextList>;

}  // namespace platform
