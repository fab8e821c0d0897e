#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "app/models/json_read.h"

namespace app::models {

// A required text holding an ISO date-time (platform::parseIsoDateTime's forms); missing, not
// text or not a date-time fails with JsonReadError.
std::chrono::system_clock::time_point requireDateTime(const Json& map, std::string_view key);

// The moment in ISO-8601 local form with milliseconds: "2024-03-05T14:30:00.000".
std::string isoLocalText(std::chrono::system_clock::time_point moment);

}  // namespace app::models
