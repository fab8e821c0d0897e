/*
 * Checks reading numbers from text and writing doubles back. The try functions return an empty
 * optional for text they do not accept, while parseInt throws FormatError.
 */
#include "platform/text/number_text.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/text/format_error.h"

namespace platform {
namespace {

TEST(NumberText, RealNumbersReadLikeTheScriptLanguages) {
  // Values out of range are not failures: 1e400 becomes infinity and 1e-400 becomes zero.
  const std::pair<const char*, double> valid[] = {{"1500", 1500},   {" 2.5\n", 2.5}, {".5", 0.5},     {"5.", 5},
                                                  {"1e3", 1000},    {"+7", 7},       {"-0.25", -0.25}, {"1E-2", 0.01},
                                                  {"1e400", HUGE_VAL}, {"1e-400", 0}};
  for (const auto& [text, value] : valid) EXPECT_EQ(tryParseDouble(text), value) << text;
  EXPECT_EQ(tryParseDouble("-Infinity"), -HUGE_VAL);
  // NaN is unequal to itself, so it cannot go in the table above.
  EXPECT_TRUE(std::isnan(*tryParseDouble("NaN")));
  for (const char* text : {"", " ", "abc", "1,5", "0x10", "1e", "inf", "nan", "1.2.3", "+", "."})
    EXPECT_FALSE(tryParseDouble(text)) << text;
}

TEST(NumberText, WholeNumbers) {
  EXPECT_EQ(tryParseInt("42"), 42);
  EXPECT_EQ(tryParseInt(" -7 "), -7);
  EXPECT_EQ(tryParseInt("0x1F"), 31);
  EXPECT_EQ(tryParseInt("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  // The smallest value reads with its minus sign, but the same digits without it are one past the
  // largest value and are refused.
  for (const char* text : {"", "1.5", "12a", "9223372036854775808", "0x", "- 1"}) EXPECT_FALSE(tryParseInt(text)) << text;
  EXPECT_THROW(parseInt("ten"), FormatError);
}

TEST(NumberText, DoublesAlwaysShowAFractionOrExponent) {
  // Plain digits reach up to 1e20 and the exponent form starts at 1e21. Negative zero keeps its
  // sign.
  const std::pair<double, const char*> cases[] = {{1500, "1500.0"},   {0, "0.0"},       {0.1, "0.1"},
                                                  {-0.0, "-0.0"},     {123.456, "123.456"}, {1e21, "1e+21"},
                                                  {1.5e-7, "1.5e-7"}, {1e20, "100000000000000000000.0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(doubleToString(value), text);
  EXPECT_EQ(doubleToString(std::nan("")), "NaN");
  EXPECT_EQ(doubleToString(-HUGE_VAL), "-Infinity");
}

}  // namespace
}  // namespace platform
