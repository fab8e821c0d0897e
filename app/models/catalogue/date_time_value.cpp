/*
 * Converts between date-time texts in JSON and clock moments: one function reads a required text
 * and parses it, the other prints a moment in the device's local time.
 */
#include "app/models/catalogue/date_time_value.h"

#include <fmt/format.h>

#include <ctime>

#include "platform/text/date_parse.h"
#include "platform/text/format_error.h"

namespace app::models {

std::chrono::system_clock::time_point requireDateTime(const Json& map, std::string_view key) {
  const std::string text = requireText(map, key);
  try {
    return platform::parseIsoDateTime(text);
  } catch (const platform::FormatError&) {
    // Turns the parser's error into JsonReadError, so callers handle one error type, and names the
    // key and the rejected text.
    throw JsonReadError("\"" + std::string(key) + "\": not a date-time: " + text);
  }
}

std::string isoLocalText(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  const auto millis = duration_cast<milliseconds>(moment.time_since_epoch()).count();
  auto seconds = static_cast<std::time_t>(millis / 1000);
  int fraction = static_cast<int>(millis % 1000);
  // Division truncates towards zero, so moments before 1970 leave a negative remainder: -1 ms
  // gives 0 s and -1, corrected here to -1 s and 999 ms.
  if (fraction < 0) fraction += 1000, --seconds;
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec, fraction);
}

}  // namespace app::models
