#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/date_format.h"

namespace app::UIHelper {

// The moment in the local zone, written with a date pattern or skeleton ("dd MMM yyyy",
// "yMMMd", "hh:mm a", …; see platform::DateFormat).
std::string getFormattedDate(std::chrono::system_clock::time_point moment, std::string_view pattern);
// Fields as they are (for a date-time that carries its own zone).
std::string getFormattedDate(const platform::DateFields& fields, std::string_view pattern);

// Date texts in ISO form ("2024-03-05 14:30:00", local unless a zone is given), compared with
// the loop's wall clock. A text that is no date throws platform::FormatError.
bool isDatePassed(std::string_view date);
bool isFuture(std::string_view date);
// Whether the moment `seconds` after 1970-01-01 UTC has passed on the loop's wall clock.
bool isEpochSecondPassed(std::int64_t seconds);
// "3 days ago", "1 hour ago", "5 minutes ago", "1 sec ago", …; empty for less than a second and
// for the future.
std::string getTimePassed(std::string_view date);

}  // namespace app::UIHelper
