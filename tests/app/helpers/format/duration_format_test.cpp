#include "app/helpers/duration_format.h"

#include <gtest/gtest.h>

namespace app::UIHelper {
namespace {

TEST(FormatDuration, ClockAndWords) {
  const std::tuple<std::int64_t, const char*, const char*> cases[] = {
      {0, "00:00:00", "00 Hours : 00 Minutes : 00 Seconds"},
      {3725, "01:02:05", "01 Hours : 02 Minutes : 05 Seconds"},
      {59, "00:00:59", "00 Hours : 00 Minutes : 59 Seconds"},
      // Hours do not wrap at 24 and grow past two digits.
      {90061, "25:01:01", "25 Hours : 01 Minutes : 01 Seconds"},
      {360000, "100:00:00", "100 Hours : 00 Minutes : 00 Seconds"},
      // Negative input: truncated hours, never-negative minutes and seconds.
      {-1, "00:00:59", "00 Hours : 00 Minutes : 59 Seconds"},
      {-3725, "-1:58:55", "-1 Hours : 58 Minutes : 55 Seconds"},
  };
  for (const auto& [seconds, clock, words] : cases) {
    EXPECT_EQ(formatDuration(seconds), clock) << seconds;
    EXPECT_EQ(formatDuration(seconds, {.inWords = true}), words) << seconds;
  }
}

}  // namespace
}  // namespace app::UIHelper
