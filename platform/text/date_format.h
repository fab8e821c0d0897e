#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A calendar date and a clock time, without a zone.
struct DateFields {
  int year = 1970;
  int month = 1;  // 1 … 12
  int day = 1;    // 1 … 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  bool operator==(const DateFields&) const = default;
};

// The fields of a moment in the system's local zone (TZ) or in UTC.
DateFields localFields(std::chrono::system_clock::time_point moment);
DateFields utcFields(std::chrono::system_clock::time_point moment);

// Date patterns of the common locale-aware formatter, English names: letters repeated for
// width (y yy yyyy, M MM MMM MMMM MMMMM, L…, d dd, E…EEEE, c…, a, h hh, H HH, K, k, m mm, s ss,
// S…, D, Q…, G…), text in single quotes, '' for a quote. A pattern that is the name of a
// skeleton ("yMMMd", "Hm", …) is replaced by the English pattern for it. An unclosed quote ends
// the pattern; the rest is dropped, as the common formatter does.
class DateFormat {
 public:
  explicit DateFormat(std::string_view patternOrSkeleton);

  // The pattern in use (a skeleton already resolved).
  const std::string& pattern() const { return pattern_; }
  std::string format(const DateFields& fields) const;
  // The moment in the local zone.
  std::string format(std::chrono::system_clock::time_point moment) const;

 private:
  struct Field {
    char letter = 0;  // 0 for literal text
    int width = 0;
    std::string text;
  };
  std::string pattern_;
  std::vector<Field> fields_;
};

}  // namespace platform
