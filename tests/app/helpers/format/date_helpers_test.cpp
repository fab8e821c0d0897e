/*
 * Tests the date helpers against a fixed clock and time zone: elapsed time in words, past and
 * future checks, and formatted dates. Every relative result is measured from the fake loop's wall
 * clock, and date texts without an offset are read in the current zone, so both are set up before
 * each test.
 */
#include "app/helpers/date_helpers.h"

#include <gtest/gtest.h>

#include "engine/core/fake_event_loop.h"
#include "platform/text/format_error.h"
#include "tests/platform/text/zone_guard.h"

namespace app::UIHelper {
namespace {

using namespace std::chrono;

// The loop's wall clock reads 2024-03-05 12:00:00 UTC.
const auto noon = sys_days{2024y / March / 5} + 12h;

class DateHelpersTest : public ::testing::Test {
 protected:
  testing_support::ZoneGuard zone{"UTC"};
  engine::FakeEventLoop loop{noon};
};

// The largest whole unit wins and the rest is cut off: 30 hours give "1 day ago", and 29 minutes
// 59.5 seconds give "29 minutes ago". Less than one second, or a future date, gives an empty text.
// The last case carries its own offset and is exactly noon UTC.
TEST_F(DateHelpersTest, TimePassedInWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"2024-03-05 07:00:00", "5 hours ago"},   {"2024-03-05 11:00:00", "1 hour ago"},
      {"2024-03-04 06:00:00", "1 day ago"},     {"2024-03-01 12:00:00", "4 days ago"},
      {"2024-03-05 11:59:00", "1 minute ago"},  {"2024-03-05 11:30:00.5", "29 minutes ago"},
      {"2024-03-05 11:59:58.500", "1 sec ago"}, {"2024-03-05 11:59:01", "59 seconds ago"},
      {"2024-03-05 11:59:59.5", ""},            {"2024-03-05 12:00:00", ""},
      {"2024-03-06 12:00:00", ""},              {"2024-03-05T17:00:00+05:00", ""},
  };
  for (const auto& [date, words] : cases) EXPECT_EQ(getTimePassed(date), words) << date;
}

// The same text gives another answer once the loop moves on, so the helper must read the loop's
// clock and not the system's.
TEST_F(DateHelpersTest, FollowsTheFakeClock) {
  EXPECT_EQ(getTimePassed("2024-03-05 12:00:00"), "");
  loop.advance(2h);
  EXPECT_EQ(getTimePassed("2024-03-05 12:00:00"), "2 hours ago");
}

TEST_F(DateHelpersTest, PassedAndFuture) {
  EXPECT_TRUE(isDatePassed("2024-03-05 11:59:59"));
  EXPECT_FALSE(isFuture("2024-03-05 11:59:59"));
  EXPECT_TRUE(isFuture("2024-03-05T12:00:01"));
  EXPECT_FALSE(isDatePassed("2024-03-05T12:00:01"));
  // The very moment is neither.
  EXPECT_FALSE(isDatePassed("2024-03-05 12:00:00"));
  EXPECT_FALSE(isFuture("2024-03-05 12:00:00"));
}

TEST_F(DateHelpersTest, DateTextsWithoutZoneAreLocal) {
  // POSIX zone strings count west as positive, so "IST-5:30" lies five and a half hours ahead of
  // UTC.
  testing_support::ZoneGuard india("IST-5:30");
  // 17:30 in India is the loop's noon in UTC.
  EXPECT_EQ(getTimePassed("2024-03-05 17:30:00"), "");
  // 12:30 in India is 07:00 UTC, five hours before the loop's noon.
  EXPECT_EQ(getTimePassed("2024-03-05 12:30:00"), "5 hours ago");
  EXPECT_TRUE(isFuture("2024-03-05 17:31:00"));
  EXPECT_EQ(getFormattedDate(loop.wallNow(), "hh:mm a"), "05:30 PM");
}

// The helpers don't turn bad input into an empty text or false; callers must handle the error.
TEST_F(DateHelpersTest, BadDateTextsReachTheCaller) {
  EXPECT_THROW(getTimePassed("yesterday"), platform::FormatError);
  EXPECT_THROW(isDatePassed("05/03/2024"), platform::FormatError);
  EXPECT_THROW(isFuture(""), platform::FormatError);
}

TEST_F(DateHelpersTest, FormattedDateWithTheScreensPatterns) {
  const auto moment = sys_days{2024y / March / 5} + 9h + 5min;
  EXPECT_EQ(getFormattedDate(moment, "yMMMd"), "Mar 5, 2024");
  EXPECT_EQ(getFormattedDate(moment, "d MMMM y 'at' hh:mm a"), "5 March 2024 at 09:05 AM");
  // The closing quote opens a literal that never ends. It adds nothing to the output and isn't an
  // error.
  EXPECT_EQ(getFormattedDate(moment, "dd MMMM yyyy'"), "05 March 2024");
  // Date fields can be passed in place of a moment; the weekday isn't among them and has to be
  // worked out from the date.
  EXPECT_EQ(getFormattedDate(platform::DateFields{2024, 12, 25, 18, 0, 0, 0}, "EEE, dd MMM yyyy, hh:mm a"),
            "Wed, 25 Dec 2024, 06:00 PM");
}

}  // namespace
}  // namespace app::UIHelper
