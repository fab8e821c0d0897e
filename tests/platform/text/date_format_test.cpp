/*
 * Checks how date patterns turn calendar fields into text, and how a moment in time becomes such
 * fields. The table cases pass fields straight to the formatter, so no time zone takes part in
 * them. The later tests start from a time point and set the local zone through ZoneGuard, because
 * there the result depends on it.
 */
#include "platform/text/date_format.h"

#include <gtest/gtest.h>

#include "tests/platform/text/zone_guard.h"

namespace platform {
namespace {

// Tuesday.
constexpr DateFields afternoon{2024, 3, 5, 14, 7, 9, 45};

struct PatternCase {
  const char* pattern;
  DateFields fields;
  const char* expected;
};

class DatePatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(DatePatterns, WriteTheFields) {
  const auto& c = GetParam();
  EXPECT_EQ(DateFormat(c.pattern).format(c.fields), c.expected) << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    ScreenPatterns, DatePatterns,
    ::testing::Values(PatternCase{"hh:mm a", afternoon, "02:07 PM"}, PatternCase{"yMMMd", afternoon, "Mar 5, 2024"},
                      PatternCase{"dd MMM yyyy", afternoon, "05 Mar 2024"},
                      PatternCase{"d MMMM y 'at' hh:mm a", afternoon, "5 March 2024 at 02:07 PM"},
                      PatternCase{"EEE, dd MMM yyyy, hh:mm a", afternoon, "Tue, 05 Mar 2024, 02:07 PM"},
                      PatternCase{"EEE, MMM d, yyyy", afternoon, "Tue, Mar 5, 2024"},
                      // An unclosed quote ends the pattern.
                      PatternCase{"dd MMMM yyyy'", afternoon, "05 March 2024"},
                      PatternCase{"hh:mm aa", afternoon, "02:07 PM"}));

// Hour 0 is 12 on the 12-hour clock, 0 for K and 24 for k. S counts digits of the fraction, so 45
// ms is .045 and gives "0" for S and "0450" for SSSS. D is 31 + 29 + 5 = 65 in a leap year. A lone
// c writes the day of the month, and a doubled quote is one apostrophe inside or outside quoted
// text.
INSTANTIATE_TEST_SUITE_P(
    Letters, DatePatterns,
    ::testing::Values(PatternCase{"h:mm a", {2024, 1, 1, 0, 30, 0, 0}, "12:30 AM"},
                      PatternCase{"h:mm a", {2024, 1, 1, 12, 0, 0, 0}, "12:00 PM"},
                      PatternCase{"K k", {2024, 1, 1, 0, 0, 0, 0}, "0 24"},
                      PatternCase{"yy y yyyyy", afternoon, "24 2024 02024"},
                      PatternCase{"M MM MMMMM LLLL", afternoon, "3 03 M March"},
                      PatternCase{"E EEEE ccc c", afternoon, "Tue Tuesday Tue 5"},
                      PatternCase{"EEEE", {2023, 12, 31, 0, 0, 0, 0}, "Sunday"},
                      PatternCase{"HH:mm:ss.SSS S SSSS", afternoon, "14:07:09.045 0 0450"},
                      PatternCase{"D Q QQQ QQQQ G", afternoon, "65 1 Q1 1st quarter AD"},
                      PatternCase{"'o''clock' '' x", afternoon, "o'clock ' x"}, PatternCase{"Hm", afternoon, "14:07"},
                      PatternCase{"yMMMMEEEEd", afternoon, "Tuesday, March 5, 2024"}, PatternCase{"", afternoon, ""}));

TEST(DateFormat, SkeletonsResolveToTheirPattern) {
  // A skeleton names the fields and the formatter picks their order and punctuation; text that is
  // no skeleton is kept as the pattern.
  EXPECT_EQ(DateFormat("yMMMd").pattern(), "MMM d, y");
  EXPECT_EQ(DateFormat("dd MMM yyyy").pattern(), "dd MMM yyyy");
}

TEST(DateFormat, MomentsAreWrittenInTheLocalZone) {
  using namespace std::chrono;
  const auto moment = sys_days{2024y / March / 5} + 14h + 7min;
  {
    testing_support::ZoneGuard zone("UTC");
    EXPECT_EQ(DateFormat("dd MMM yyyy HH:mm").format(moment), "05 Mar 2024 14:07");
  }
  {
    // POSIX offsets count westward, so -5:30 lies east of UTC and 14:07 becomes 19:37.
    testing_support::ZoneGuard zone("IST-5:30");
    EXPECT_EQ(DateFormat("dd MMM yyyy HH:mm").format(moment), "05 Mar 2024 19:37");
    EXPECT_EQ(utcFields(moment), (DateFields{2024, 3, 5, 14, 7, 0, 0}));
  }
}

TEST(DateFormat, MillisecondsBeforeTheEpochRoundDown) {
  using namespace std::chrono;
  // Rounding toward zero would land on 1 January 1970 with a negative millisecond; rounding down
  // gives the last millisecond of 1969.
  const auto moment = system_clock::time_point{} - 1ms;
  EXPECT_EQ(utcFields(moment), (DateFields{1969, 12, 31, 23, 59, 59, 999}));
}

}  // namespace
}  // namespace platform
