#pragma once

#include <chrono>
#include <string_view>

namespace platform {

// Reads a date-time in ISO form, as the script languages' DateTime.parse does: "2024-03-05",
// "2024-03-05 14:30", "20240305T143000", "2024-03-05T14:30:00.123456", each optionally followed
// by "Z" or an offset ("+05:30"). Without a zone the moment is in the system's local zone (TZ);
// values past their range roll over ("2024-02-30" is March 1). Throws FormatError otherwise.
std::chrono::system_clock::time_point parseIsoDateTime(std::string_view text);

}  // namespace platform
