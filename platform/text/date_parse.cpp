/*
 * Turns ISO date-time text into a moment by matching one regular expression and reading its groups
 * as numbers. With a zone in the text, the day count and plain arithmetic give the UTC seconds
 * directly. Without one, the fields go through mktime, which applies the system's zone. Both ways
 * let oversized fields carry over, and the fraction is added last.
 */
#include "platform/text/date_parse.h"

#include <ctime>
#include <string>

#include <fmt/format.h>

#include "platform/text/format_error.h"
#include "platform/text/number_text.h"
#include "platform/text/regex.h"

namespace platform {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date; days past the month's end roll over.
long long daysFromCivil(long long year, long long month, long long day) {
  // Months outside 1 to 12 carry into the year: month 13 becomes January of the next year, month 0
  // December of the one before.
  year += (month - 1 >= 0 ? (month - 1) / 12 : (month - 12) / 12);
  month = ((month - 1) % 12 + 12) % 12 + 1;
  // Years start in March here, so that a leap day comes last: 1970-01-01 becomes day 306 of year
  // 1969, which the last line turns into 719468 - 719468 = 0.
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + 1 - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468 + (day - 1);
}

// A group that took no part counts as 0, so a missing minute or second needs no case of its own.
long long number(const std::optional<std::string>& group) {
  return group ? *tryParseInt(*group) : 0;
}

}  // namespace

std::chrono::system_clock::time_point parseIsoDateTime(std::string_view text) {
  static const Regex iso(
      R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)");
  const auto match = iso.firstMatch(text);
  if (!match) throw FormatError(fmt::format("Invalid date format: \"{}\"", text));

  const long long year = number(match->group(1));
  const long long month = number(match->group(2));
  const long long day = number(match->group(3));
  const long long hour = number(match->group(4));
  const long long minute = number(match->group(5));
  const long long second = number(match->group(6));
  long long micros = 0;
  if (const auto& fraction = match->group(7)) {
    // Only the first six digits count (microseconds).
    std::string digits = fraction->substr(0, 6);
    // Padding on the right keeps the scale: ".5" becomes "500000", half a second.
    digits.resize(6, '0');
    micros = *tryParseInt(digits);
  }

  using namespace std::chrono;
  const auto fractionPart = microseconds(micros);
  if (match->group(8)) {
    long long offsetMinutes = 0;
    if (const auto& sign = match->group(9)) {
      offsetMinutes = number(match->group(10)) * 60 + number(match->group(11));
      if (*sign == "-") offsetMinutes = -offsetMinutes;
    }
    // The offset is subtracted to reach UTC: 14:30 at +05:30 gives 870 - 330 = 540 minutes, 09:00.
    const long long seconds =
        daysFromCivil(year, month, day) * 86400 + hour * 3600 + (minute - offsetMinutes) * 60 + second;
    return system_clock::time_point(duration_cast<system_clock::duration>(std::chrono::seconds(seconds) + fractionPart));
  }

  std::tm tm{};
  tm.tm_year = static_cast<int>(year - 1900);
  tm.tm_mon = static_cast<int>(month - 1);
  tm.tm_mday = static_cast<int>(day);
  tm.tm_hour = static_cast<int>(hour);
  tm.tm_min = static_cast<int>(minute);
  tm.tm_sec = static_cast<int>(second);
  tm.tm_isdst = -1;  // let the zone decide whether summer time applies
  const std::time_t local = std::mktime(&tm);
  if (local == static_cast<std::time_t>(-1) && !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31))
    throw FormatError(fmt::format("Date out of range: \"{}\"", text));
  return system_clock::from_time_t(local) + duration_cast<system_clock::duration>(fractionPart);
}

}  // namespace platform
