/*
 * Formats dates in English from a pattern or a named skeleton. The constructor resolves the
 * skeleton and splits the pattern once into a list of fields, each either literal text or a letter
 * with its repeat count. Formatting then walks that list and appends one piece per field, so a
 * DateFormat can be reused for many dates. Moments are first broken into calendar fields, in local
 * time or UTC, and those fields carry no zone.
 */
#include "platform/text/date_format.h"

#include <array>
#include <ctime>
#include <map>

#include <fmt/format.h>

namespace platform {

namespace {

// The month tables are indexed by month - 1, as DateFields counts months from 1.
constexpr std::array<const char*, 12> monthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Narrow names repeat (J is January, June and July), so the output cannot be turned back into a
// month.
constexpr std::array<const char*, 12> narrowMonthNames = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
// Sunday first.
constexpr std::array<const char*, 7> weekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> shortWeekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> narrowWeekdayNames = {"S", "M", "T", "W", "T", "F", "S"};
constexpr std::array<const char*, 4> quarterNames = {"1st quarter", "2nd quarter", "3rd quarter", "4th quarter"};

// The English patterns of the formatter's skeletons.
const std::map<std::string_view, std::string_view>& skeletons() {
  // Built on the first call and then shared. The views point at string literals, which live as
  // long as the program.
  static const std::map<std::string_view, std::string_view> table = {
      {"d", "d"},
      {"E", "ccc"},
      {"EEEE", "cccc"},
      {"LLL", "LLL"},
      {"LLLL", "LLLL"},
      {"M", "L"},
      {"Md", "M/d"},
      {"MEd", "EEE, M/d"},
      {"MMM", "LLL"},
      {"MMMd", "MMM d"},
      {"MMMEd", "EEE, MMM d"},
      {"MMMM", "LLLL"},
      {"MMMMd", "MMMM d"},
      {"MMMMEEEEd", "EEEE, MMMM d"},
      {"QQQ", "QQQ"},
      {"QQQQ", "QQQQ"},
      {"y", "y"},
      {"yM", "M/y"},
      {"yMd", "M/d/y"},
      {"yMEd", "EEE, M/d/y"},
      {"yMMM", "MMM y"},
      {"yMMMd", "MMM d, y"},
      {"yMMMEd", "EEE, MMM d, y"},
      {"yMMMM", "MMMM y"},
      {"yMMMMd", "MMMM d, y"},
      {"yMMMMEEEEd", "EEEE, MMMM d, y"},
      {"yQQQ", "QQQ y"},
      {"yQQQQ", "QQQQ y"},
      {"H", "HH"},
      {"Hm", "HH:mm"},
      {"Hms", "HH:mm:ss"},
      {"j", "h a"},
      {"jm", "h:mm a"},
      {"jms", "h:mm:ss a"},
      {"m", "m"},
      {"ms", "mm:ss"},
      {"s", "s"},
  };
  return table;
}

// Letters listed here become fields and everything else is literal, so the T in "yyyy-MM-ddTHH:mm"
// needs no quotes. A letter added here also needs a case in format, or it prints nothing.
constexpr std::string_view fieldLetters = "GyMkSEahKHcLQdDmsvzZ";

// The width is a minimum: 7 at width 2 gives "07", while 2024 at width 1 stays "2024".
std::string pad(long long value, int width) { return fmt::format("{:0{}}", value, width); }

// The result is 0 for Sunday to 6 for Saturday, matching the order of the weekday tables:
// 2024-03-01 gives 5, Friday.
int weekdayOf(const DateFields& f) {
  using namespace std::chrono;
  const sys_days days{year{f.year} / month{static_cast<unsigned>(f.month)} / day{static_cast<unsigned>(f.day)}};
  return static_cast<int>(weekday{days}.c_encoding());
}

// Counts from 1, leap days included: 2024-03-01 is 60 days after January 1 and gives 61.
int dayOfYear(const DateFields& f) {
  using namespace std::chrono;
  const sys_days days{year{f.year} / month{static_cast<unsigned>(f.month)} / day{static_cast<unsigned>(f.day)}};
  const sys_days first{year{f.year} / January / 1};
  return static_cast<int>((days - first).count()) + 1;
}

DateFields fieldsOf(const std::tm& tm, int millisecond) {
  // std::tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millisecond};
}

template <class Convert>
DateFields fieldsAt(std::chrono::system_clock::time_point moment, Convert convert) {
  using namespace std::chrono;
  // Rounding down keeps the milliseconds from going negative before 1970: a moment 250 ms before
  // the epoch becomes second -1 plus 750 ms, where truncation would give 0 and -250.
  const auto seconds = floor<std::chrono::seconds>(moment);
  const auto millis = duration_cast<milliseconds>(moment - seconds).count();
  const std::time_t time = system_clock::to_time_t(seconds);
  std::tm tm{};
  convert(&time, &tm);
  return fieldsOf(tm, static_cast<int>(millis));
}

}  // namespace

DateFields localFields(std::chrono::system_clock::time_point moment) { return fieldsAt(moment, localtime_r); }

DateFields utcFields(std::chrono::system_clock::time_point moment) { return fieldsAt(moment, gmtime_r); }

// Only a match of the whole string counts as a skeleton: "yMd" becomes "M/d/y", while "y-M-d" is
// used as written. A skeleton wins over the same text read as a pattern, so "Hm" gives "HH:mm".
DateFormat::DateFormat(std::string_view patternOrSkeleton) {
  const auto& table = skeletons();
  const auto skeleton = table.find(patternOrSkeleton);
  pattern_ = std::string(skeleton != table.end() ? skeleton->second : patternOrSkeleton);

  // This view points into pattern_, which must not change while the loop runs.
  std::string_view rest = pattern_;
  while (!rest.empty()) {
    const char c = rest[0];
    if (c == '\'') {
      // A quoted run: '' inside stands for one quote; "''" alone is a quote too.
      std::size_t at = 1;
      std::string text;
      bool closed = false;
      while (at < rest.size()) {
        // Two quotes in a row add one quote and the run goes on, so 'o''clock' yields o'clock. A
        // single quote closes it.
        if (rest[at] == '\'') {
          if (at + 1 < rest.size() && rest[at + 1] == '\'') {
            text += '\'';
            at += 2;
            continue;
          }
          closed = true;
          ++at;
          break;
        }
        text += rest[at++];
      }
      // Without a closing quote parsing stops: the fields found so far stay and the rest of the
      // pattern is dropped.
      if (!closed) break;
      // Here at counts the characters consumed, both outer quotes included, so 2 means there was
      // nothing between them.
      if (at == 2) text = "'";
      fields_.push_back({0, 0, std::move(text)});
      rest.remove_prefix(at);
    } else if (fieldLetters.find(c) != std::string_view::npos) {
      // A run of one letter is a single field, and its length selects the form: MMMM is one field
      // of width 4.
      std::size_t width = 1;
      while (width < rest.size() && rest[width] == c) ++width;
      fields_.push_back({c, static_cast<int>(width), {}});
      rest.remove_prefix(width);
    } else {
      // The first character is already known to be literal, so each pass consumes at least one and
      // the loop ends.
      std::size_t length = 1;
      while (length < rest.size() && rest[length] != '\'' && fieldLetters.find(rest[length]) == std::string_view::npos)
        ++length;
      fields_.push_back({0, 0, std::string(rest.substr(0, length))});
      rest.remove_prefix(length);
    }
  }
}

std::string DateFormat::format(const DateFields& f) const {
  std::string out;
  for (const auto& field : fields_) {
    const int w = field.width;
    switch (field.letter) {
      case 0:
        out += field.text;
        break;
      case 'G':
        out += f.year > 0 ? (w >= 4 ? "Anno Domini" : "AD") : (w >= 4 ? "Before Christ" : "BC");
        break;
      case 'y': {
        // Years print without a sign, which leaves the era to G: -44 gives "44". Widening before
        // the negation keeps the smallest int from overflowing.
        const long long year = f.year < 0 ? -static_cast<long long>(f.year) : f.year;
        // Width 2 keeps the last two digits, 2024 giving "24"; other widths only pad.
        out += w == 2 ? pad(year % 100, 2) : pad(year, w);
        break;
      }
      case 'M':
      case 'L':
        // Names are looked up without a range check, so the month must be 1 to 12. For March, MM
        // gives "03", MMM "Mar" and MMMMM "M".
        if (w >= 5)
          out += narrowMonthNames[f.month - 1];
        else if (w == 4)
          out += monthNames[f.month - 1];
        else if (w == 3)
          out += shortMonthNames[f.month - 1];
        else
          out += pad(f.month, w);
        break;
      case 'd':
        out += pad(f.day, w);
        break;
      case 'D':
        out += pad(dayOfYear(f), w);
        break;
      case 'E':
        // There is no narrow form under this letter: widths up to 3 give the short name and wider
        // ones the full name.
        out += w >= 4 ? weekdayNames[weekdayOf(f)] : shortWeekdayNames[weekdayOf(f)];
        break;
      case 'c':
        if (w >= 5)
          out += narrowWeekdayNames[weekdayOf(f)];
        else if (w == 4)
          out += weekdayNames[weekdayOf(f)];
        else if (w == 3)
          out += shortWeekdayNames[weekdayOf(f)];
        else
          out += pad(f.day, 1);
        break;
      case 'a':
        out += f.hour >= 12 ? "PM" : "AM";
        break;
      case 'h': {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        int hours = f.hour > 12 ? f.hour - 12 : f.hour;
        if (hours == 0) hours = 12;
        out += pad(hours, w);
        break;
      }
      case 'H':
        out += pad(f.hour, w);
        break;
      case 'K':
        // Runs from 0 to 11, so noon is 0 here and not 12.
        out += pad(f.hour % 12, w);
        break;
      case 'k':
        // Runs from 1 to 24, with midnight shown as 24.
        out += pad(f.hour == 0 ? 24 : f.hour, w);
        break;
      case 'm':
        out += pad(f.minute, w);
        break;
      case 's':
        out += pad(f.second, w);
        break;
      case 'S': {
        const std::string millis = pad(f.millisecond, 3);
        // Digits are cut, not rounded: 987 ms gives "98" at width 2. Widths above 3 add zeros at
        // the end, so 7 ms at width 5 gives "00700".
        out += w > 3 ? millis + std::string(static_cast<std::size_t>(w - 3), '0') : millis.substr(0, static_cast<std::size_t>(w));
        break;
      }
      case 'Q': {
        // Counted from 0 to index quarterNames: August gives 7 / 3 = 2, shown as "3rd quarter",
        // "Q3" or "3".
        const int quarter = (f.month - 1) / 3;
        if (w >= 4)
          out += quarterNames[quarter];
        else if (w == 3)
          out += fmt::format("Q{}", quarter + 1);
        else
          out += pad(quarter + 1, w);
        break;
      }
      default:
        // Zone letters: the fields carry no zone, so nothing is written.
        break;
    }
  }
  return out;
}

std::string DateFormat::format(std::chrono::system_clock::time_point moment) const {
  // Uses the machine's local zone; for UTC, pass the result of utcFields to the other overload.
  return format(localFields(moment));
}

}  // namespace platform
