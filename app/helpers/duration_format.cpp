#include "app/helpers/duration_format.h"

#include <fmt/format.h>

namespace app::UIHelper {

namespace {

// Modulo that is never negative.
std::int64_t positiveModulo(std::int64_t value, std::int64_t divisor) { return ((value % divisor) + divisor) % divisor; }

// The number's text padded on the left to two characters ("-1" stays "-1").
std::string twoDigits(std::int64_t value) { return fmt::format("{:0>2}", value); }

}  // namespace

std::string formatDuration(std::int64_t seconds, DurationFormatOptions options) {
  const std::string hours = twoDigits(seconds / 3600);
  const std::string minutes = twoDigits(positiveModulo(seconds / 60, 60));
  const std::string secs = twoDigits(positiveModulo(seconds, 60));
  if (options.inWords) return fmt::format("{} Hours : {} Minutes : {} Seconds", hours, minutes, secs);
  return fmt::format("{}:{}:{}", hours, minutes, secs);
}

}  // namespace app::UIHelper
