/*
 * Pins the results of the small static helpers with tables of input and expected output, including
 * the input they turn down.
 */
#include "app/storage/utility.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using app::storage::Utility;

// The parts are joined as text and then read as a number: "1.10.2" becomes 1102. A part with
// anything but digits, or a result too large for 64 bits, gives 0.
TEST(Utility, VersionCodeJoinsTheDottedParts) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"1.10.2", 1102}, {"2.0", 20}, {"1.2.3", 123}, {"2.10.0", 2100}, {"1.0", 10}, {"7", 7},
      {"", 0},          {"  ", 0},   {"1.2.3-beta", 0}, {"1.2.3+4", 0}, {"v1.2", 0}, {"99999999999.99999999999", 0},
  };
  for (const auto& [version, code] : cases) EXPECT_EQ(Utility::versionCodeAsInt(version), code) << '"' << version << '"';
}

// Counting is in base 26 without a zero digit: 26 is Z, 27 is AA, 702 (26 * 26 + 26) is ZZ and 703
// starts three letters.
TEST(Utility, IndexToLettersCountsLikeColumns) {
  const std::pair<std::int64_t, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},  {28, "AB"},
                                                        {52, "AZ"}, {53, "BA"},  {702, "ZZ"}, {703, "AAA"}};
  for (const auto& [index, letters] : cases) EXPECT_EQ(Utility::indexToLetters(index), letters) << index;
  for (std::int64_t bad : {0, -3}) {
    try {
      Utility::indexToLetters(bad);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("(index)"), std::string::npos) << message;
      EXPECT_NE(message.find("Invalid value"), std::string::npos) << message;
      // Accepts either wording of the limit. If ">= 1" is present the value is 0, which differs
      // from npos; otherwise "equal to 1" must be found.
      EXPECT_NE(message.find(">= 1") == std::string::npos ? message.find("equal to 1") : 0, std::string::npos);
    }
  }
}

TEST(Utility, ThisEditionHasNoDeviceIdIpadOrNativePdf) {
  EXPECT_EQ(Utility().getDeviceId(), "");
  EXPECT_FALSE(Utility::isIpad());
  EXPECT_FALSE(Utility::canRenderPdf());
}

}  // namespace
