/*
 * Reads test times written as one number or as a list of numbers, and formats seconds for display.
 */
#include <fmt/format.h>

#include "app/helpers/test_helper.h"
#include "platform/text/number_text.h"

namespace app {

namespace {

std::int64_t sumOfPieces(const std::string& time, char separator, bool skipEmpty) {
  std::int64_t total = 0;
  std::size_t start = 0;
  while (true) {
    const auto end = time.find(separator, start);
    const auto piece = std::string_view(time).substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty piece is skipped or parsed as the caller asks: with skipping, "30+" gives 30.
    if (!(skipEmpty && piece.empty())) total += platform::parseInt(piece);
    if (end == std::string::npos) return total;
    start = end + 1;
  }
}

}  // namespace

std::int64_t TestHelper::getTotalTestTime(const std::string& time) const {
  // A plus is looked for first, so a text with both signs is split at the pluses. "60+45" and
  // "60,45" both give 105.
  if (time.find('+') != std::string::npos) return sumOfPieces(time, '+', true);
  if (time.find(',') != std::string::npos) return sumOfPieces(time, ',', false);
  return platform::parseInt(time);
}

bool TestHelper::isTestRestricted(const std::string& time) const {
  return time.find('+') != std::string::npos || time.find(',') != std::string::npos;
}

std::string TestHelper::secondsToMinutes(std::int64_t seconds) const {
  const auto hours = seconds / 3600;
  const auto minutes = seconds % 3600 / 60;
  const auto rest = seconds % 60;
  // Leading units of zero are left out: 59 gives "59", 65 gives "01:05" and 3725 gives "01:02:05".
  if (hours == 0 && minutes == 0) return std::to_string(rest);
  if (hours == 0) return fmt::format("{:02}:{:02}", minutes, rest);
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
}

}  // namespace app
