/*
 * Checks which ISO-like date texts are read, and to which moment. A text without a zone is taken
 * as local time, so the tests that expect a moment fix the local zone first. Texts outside the
 * accepted forms must throw FormatError.
 */
#include "platform/text/date_parse.h"

#include <gtest/gtest.h>

#include "platform/text/format_error.h"
#include "tests/platform/text/zone_guard.h"

namespace platform {
namespace {

using namespace std::chrono;

struct ParseCase {
  const char* text;
  system_clock::time_point expected;
};

const auto march5 = sys_days{2024y / March / 5};

class IsoDateInUtcZone : public ::testing::TestWithParam<ParseCase> {
 protected:
  // As a fixture member the guard is set before the test body runs and restored after it.
  testing_support::ZoneGuard zone{"UTC"};
};

TEST_P(IsoDateInUtcZone, ReadsTheMoment) {
  EXPECT_EQ(parseIsoDateTime(GetParam().text), GetParam().expected) << GetParam().text;
}

// An offset is subtracted to reach UTC: 14:30 at +05:30 is 09:00, and at -0100 it is 15:30.
// February 2024 has 29 days, so its 30th is 1 March, and month 13 is January of the next year.
INSTANTIATE_TEST_SUITE_P(
    Forms, IsoDateInUtcZone,
    ::testing::Values(ParseCase{"2024-03-05 14:30:00", march5 + 14h + 30min},
                      ParseCase{"2024-03-05T14:30:00", march5 + 14h + 30min},
                      ParseCase{"20240305T143000", march5 + 14h + 30min}, ParseCase{"2024-03-05", march5},
                      ParseCase{"2024-03-05 14", march5 + 14h},
                      ParseCase{"2024-03-05 14:30:00.5", march5 + 14h + 30min + 500ms},
                      // Digits past microseconds are dropped.
                      ParseCase{"2024-03-05 14:30:00,1234567", march5 + 14h + 30min + 123456us},
                      ParseCase{"2024-03-05T14:30:00Z", march5 + 14h + 30min},
                      ParseCase{"2024-03-05T14:30:00+05:30", march5 + 9h},
                      ParseCase{"2024-03-05T14:30:00 -0100", march5 + 15h + 30min},
                      // Values past their range roll over.
                      ParseCase{"2024-02-30", sys_days{2024y / March / 1}},
                      ParseCase{"2024-13-01", sys_days{2025y / January / 1}},
                      ParseCase{"2024-03-05 24:00", sys_days{2024y / March / 6}}));

TEST(IsoDate, WithoutZoneTheMomentIsLocal) {
  testing_support::ZoneGuard zone("IST-5:30");
  EXPECT_EQ(parseIsoDateTime("2024-03-05 14:30:00"), march5 + 9h);
  // A given zone wins over the local one.
  EXPECT_EQ(parseIsoDateTime("2024-03-05 14:30:00Z"), march5 + 14h + 30min);
}

TEST(IsoDate, OtherTextsAreFormatErrors) {
  // Month and day need two digits, as do the hours of an offset, and a time may not mix the
  // compact and the colon form.
  for (const char* text : {"", "abc", "2024/03/05", "05-03-2024", "2024-3-5", "2024-03-05X", "2024-03-05 1430:00:00",
                           "2024-03-05T14:30:00+5"}) {
    EXPECT_THROW(parseIsoDateTime(text), FormatError) << text;
  }
}

}  // namespace
}  // namespace platform
