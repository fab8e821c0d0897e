/*
 * Formats dates and compares them with the event loop's wall clock, so the answers follow that
 * clock and not a separate reading of the system's.
 */
#include "app/helpers/date_helpers.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/core/event_loop.h"
#include "platform/text/date_parse.h"

namespace app::UIHelper {

namespace {

std::string ago(std::int64_t count, std::string_view one, std::string_view many) {
  return fmt::format("{} {}", count, count == 1 ? one : many);
}

}  // namespace

std::string getFormattedDate(std::chrono::system_clock::time_point moment, std::string_view pattern) {
  return platform::DateFormat(pattern).format(moment);
}

std::string getFormattedDate(const platform::DateFields& fields, std::string_view pattern) {
  return platform::DateFormat(pattern).format(fields);
}

// The comparison is strict here and in isFuture: a date equal to the clock's moment is neither
// passed nor in the future.
bool isDatePassed(std::string_view date) {
  return platform::parseIsoDateTime(date) < engine::EventLoop::current().wallNow();
}

bool isEpochSecondPassed(std::int64_t seconds) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds)) < engine::EventLoop::current().wallNow();
}

bool isFuture(std::string_view date) {
  return platform::parseIsoDateTime(date) > engine::EventLoop::current().wallNow();
}

// Each unit is a whole-number division that drops the rest, and the largest unit above zero wins:
// 36 hours gives "1 day ago", 90 minutes "1 hour ago". A future date makes the difference
// negative, so it falls through to the empty text.
std::string getTimePassed(std::string_view date) {
  using namespace std::chrono;
  const auto moment = platform::parseIsoDateTime(date);
  const std::int64_t micros = duration_cast<microseconds>(engine::EventLoop::current().wallNow() - moment).count();
  if (const auto days = micros / 86'400'000'000; days > 0) return ago(days, "day ago", "days ago");
  if (const auto hours = micros / 3'600'000'000; hours > 0) return ago(hours, "hour ago", "hours ago");
  if (const auto minutes = micros / 60'000'000; minutes > 0) return ago(minutes, "minute ago", "minutes ago");
  const auto seconds = micros / 1'000'000;
  if (seconds < 1) return "";
  return ago(seconds, "sec ago", "seconds ago");
}

}  // namespace app::UIHelper
