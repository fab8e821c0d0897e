/*
 * Formats playback seconds as clock text; 3725.9 gives 1:02:05.
 */
#include "host/ksplayer/clock_text.h"

#include <fmt/core.h>

#include <cmath>

namespace host {

std::string clockText(double seconds) {
  // lround has no defined result for NaN or infinity, so both become 0 before any rounding.
  const long total = std::isfinite(seconds) && seconds > 0 ? std::lround(std::floor(seconds)) : 0;
  if (total >= 3600) return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
  return fmt::format("{:02}:{:02}", total / 60, total % 60);
}

}  // namespace host
